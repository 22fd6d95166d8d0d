#!/usr/bin/env bash
# Runs a built count_check on every test in tests/: each directory holds the
# input, the contestant's output, the jury's answer and expected.txt, the
# console report (line ends without CR) followed by the exit status.
#   run-tests.sh path/to/count_check
set -euo pipefail
check=$1
cd "$(dirname "$0")"

failed=0
for test in tests/*/; do
  status=0
  report=$("$check" "${test}input.txt" "${test}output.txt" "${test}answer.txt" 2>&1 | tr -d '\r'; exit "${PIPESTATUS[0]}") || status=$?
  actual=$(printf '%s\nexit status: %s' "$report" "$status")
  if [ "$actual" = "$(cat "${test}expected.txt")" ]; then
    echo "ok    ${test}"
  else
    echo "FAIL  ${test}"
    diff <(echo "$actual") "${test}expected.txt" || true
    failed=1
  fi
done
exit "$failed"
