#!/usr/bin/env bash
# Runs the interactive problem as a judging system does: installs realcheck
# into a temporary prefix, builds the package's interactor against it,
# compiles every submission, and runs each on every test case with the two
# programs connected both ways through FIFOs,
#   guess-validator <case>.in <case>.ans <feedback dir>/ < from_submission > to_submission
#   submission < to_submission > from_submission
# the submission under a time limit. Prints each verdict (exit status 42
# accepted, 43 rejected, or the time limit) and the judges' message. Fails
# when an accepted submission is not accepted everywhere, a wrong_answer one
# is rejected nowhere, or a time_limit_exceeded one never runs out of time.
set -euo pipefail
package=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$package/../.." && pwd)

"$root/scripts/install-packages.sh" cmake make g++ coreutils

jobs=${JOBS:-$(nproc)}
time_limit=${TIME_LIMIT:-2}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

echo "=== install realcheck into $work/prefix"
cmake -S "$root" -B "$work/build" -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF > /dev/null
cmake --build "$work/build" -j "$jobs" > /dev/null
cmake --install "$work/build" --prefix "$work/prefix" > /dev/null

echo "=== build output_validators/guess"
cmake -S "$package/output_validators/guess" -B "$work/interactor" -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_PREFIX_PATH="$work/prefix" > /dev/null
cmake --build "$work/interactor" -j "$jobs" > /dev/null
interactor=$work/interactor/guess-validator

# run_case SUBMISSION INPUT: sets verdict, message and timed_out.
run_case() {
  local submission=$1 input=$2 run
  run=$(mktemp -d "$work/run.XXXXXX")
  mkfifo "$run/to_submission" "$run/from_submission"
  mkdir "$run/feedback"
  # Each side opens the FIFO the other one opens first, so neither waits for
  # ever; the submission's shell becomes the submission, so that nothing else
  # holds its ends of the pipes.
  (exec "$submission" < "$run/to_submission" > "$run/from_submission") &
  local submission_pid=$! status=0 submission_status=0
  (sleep "$time_limit" && kill -KILL "$submission_pid" 2> /dev/null) &
  local timer_pid=$!
  "$interactor" "$input" "${input%.in}.ans" "$run/feedback/" > "$run/to_submission" < "$run/from_submission" ||
    status=$?
  { wait "$submission_pid"; } 2> /dev/null || submission_status=$?
  kill "$timer_pid" 2> /dev/null || true
  { wait "$timer_pid"; } 2> /dev/null || true
  timed_out=0
  [ "$submission_status" = 137 ] && timed_out=1
  case $status in
    42) verdict="accepted" ;;
    43) verdict="rejected" ;;
    *) verdict="interactor error (exit status $status)" ;;
  esac
  [ "$timed_out" = 1 ] && verdict="time limit exceeded (the interactor: $verdict)"
  message=""
  [ -f "$run/feedback/judgemessage.txt" ] && message=" — $(tr '\n' ' ' < "$run/feedback/judgemessage.txt")"
}

failed=0
for source in "$package"/submissions/*/*.cc; do
  expected=$(basename "$(dirname "$source")")
  name=$(basename "$source" .cc)
  g++ -O2 -std=gnu++20 -o "$work/$name" "$source"
  accepted=0 rejected=0 timeouts=0 cases=0
  echo
  echo "=== $expected/$name"
  for input in "$package"/data/sample/*.in "$package"/data/secret/*.in; do
    case_name=${input#"$package/data/"}
    run_case "$work/$name" "$input"
    echo "${case_name%.in}: $verdict$message"
    cases=$((cases + 1))
    if [ "$timed_out" = 1 ]; then timeouts=$((timeouts + 1));
    elif [ "${verdict%% *}" = accepted ]; then accepted=$((accepted + 1));
    elif [ "${verdict%% *}" = rejected ]; then rejected=$((rejected + 1));
    else failed=1; fi
  done
  case $expected in
    accepted) [ "$accepted" -eq "$cases" ] || failed=1 ;;
    wrong_answer) [ "$rejected" -gt 0 ] || failed=1 ;;
    time_limit_exceeded) [ "$timeouts" -gt 0 ] || failed=1 ;;
  esac
done
exit $failed
