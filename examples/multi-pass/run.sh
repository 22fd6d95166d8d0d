#!/usr/bin/env bash
# Runs the multi-pass problem as a judging system does: installs realcheck
# into a temporary prefix, builds the package's output validator against it,
# compiles every submission, and runs each test case pass by pass: the
# submission on the pass's input, the validator on its output with the
# test's feedback directory, which the passes share; an accepted pass that
# wrote nextpass.in is followed by another on that input (the file moved out
# of the directory first), at most validation_passes (3) passes. Prints each
# pass's verdict and the judges' message at the end. Fails when an accepted
# submission is not accepted everywhere or a wrong_answer one nowhere.
set -euo pipefail
package=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$package/../.." && pwd)

"$root/scripts/install-packages.sh" cmake make g++

jobs=${JOBS:-$(nproc)}
passes=3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

echo "=== install realcheck into $work/prefix"
cmake -S "$root" -B "$work/build" -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF > /dev/null
cmake --build "$work/build" -j "$jobs" > /dev/null
cmake --install "$work/build" --prefix "$work/prefix" > /dev/null

echo "=== build output_validator"
cmake -S "$package/output_validator" -B "$work/validator" -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_PREFIX_PATH="$work/prefix" > /dev/null
cmake --build "$work/validator" -j "$jobs" > /dev/null
validator=$work/validator/double-validator

failed=0
for source in "$package"/submissions/*/*.cc; do
  expected=$(basename "$(dirname "$source")")
  name=$(basename "$source" .cc)
  g++ -O2 -std=gnu++20 -o "$work/$name" "$source"
  accepted=0 rejected=0 cases=0
  echo
  echo "=== $expected/$name"
  for test_input in "$package"/data/sample/*.in "$package"/data/secret/*.in; do
    case_name=${test_input#"$package/data/"}
    run=$(mktemp -d "$work/run.XXXXXX")
    mkdir "$run/feedback"
    cp "$test_input" "$run/pass.in"
    verdicts=""
    for pass in $(seq "$passes"); do
      "$work/$name" < "$run/pass.in" > "$run/pass.out"
      status=0
      "$validator" "$run/pass.in" "${test_input%.in}.ans" "$run/feedback/" < "$run/pass.out" || status=$?
      verdicts+=" $pass:$status"
      [ "$status" = 42 ] && [ -f "$run/feedback/nextpass.in" ] || break
      mv "$run/feedback/nextpass.in" "$run/pass.in"
    done
    if [ -f "$run/feedback/nextpass.in" ]; then
      echo "${case_name%.in}: nextpass.in after the last pass or a rejection"; failed=1
    fi
    cases=$((cases + 1))
    case $status in
      42) accepted=$((accepted + 1)) ;;
      43) rejected=$((rejected + 1)) ;;
      *) failed=1 ;;
    esac
    echo "${case_name%.in}: passes (exit status)$verdicts — $(tr '\n' ' ' < "$run/feedback/judgemessage.txt")"
  done
  case $expected in
    accepted) [ "$accepted" -eq "$cases" ] || failed=1 ;;
    wrong_answer) [ "$rejected" -gt 0 ] || failed=1 ;;
  esac
done
exit $failed
