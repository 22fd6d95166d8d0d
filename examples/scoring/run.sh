#!/usr/bin/env bash
# Runs the scoring problem as a judging system does: installs realcheck into
# a temporary prefix, builds the package's output validator against it and
# runs every submission's output on every test case through it, with a fresh
# feedback directory each time, printing the verdict, score.txt and the
# judges' message. Fails when an accepted case has no score.txt (the legacy
# format's scoring needs one) or a wrong_answer submission is rejected nowhere.
set -euo pipefail
package=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$package/../.." && pwd)

"$root/scripts/install-packages.sh" cmake make g++

jobs=${JOBS:-$(nproc)}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

echo "=== install realcheck into $work/prefix"
cmake -S "$root" -B "$work/build" -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF > /dev/null
cmake --build "$work/build" -j "$jobs" > /dev/null
cmake --install "$work/build" --prefix "$work/prefix" > /dev/null

echo "=== build output_validators/pi"
cmake -S "$package/output_validators/pi" -B "$work/validator" -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_PREFIX_PATH="$work/prefix" > /dev/null
cmake --build "$work/validator" -j "$jobs" > /dev/null
validator=$work/validator/pi-validator

failed=0
for submission in "$package"/submission-outputs/*/; do
  expected=$(basename "$submission")
  rejected=0
  echo
  echo "=== submission $expected"
  for input in "$package"/data/sample/*.in "$package"/data/secret/*.in; do
    case_name=${input#"$package/data/"}
    case_name=${case_name%.in}
    feedback=$(mktemp -d "$work/feedback.XXXXXX")
    status=0
    "$validator" "$input" "${input%.in}.ans" "$feedback/" < "$submission$case_name.out" || status=$?
    score=""
    [ -f "$feedback/score.txt" ] && score=", score $(cat "$feedback/score.txt")"
    case $status in
      42) verdict="accepted$score"; [ -n "$score" ] || failed=1 ;;
      43) verdict=rejected; rejected=$((rejected + 1)) ;;
      *) verdict="validator error (exit status $status)"; failed=1 ;;
    esac
    message=""
    [ -f "$feedback/judgemessage.txt" ] && message=" — $(tr '\n' ' ' < "$feedback/judgemessage.txt")"
    echo "$case_name: $verdict$message"
  done
  if [ "$expected" = wrong_answer ] && [ "$rejected" -eq 0 ]; then failed=1; fi
  if [ "$expected" != wrong_answer ] && [ "$rejected" -ne 0 ]; then failed=1; fi
done
exit $failed
