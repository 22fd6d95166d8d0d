#!/usr/bin/env bash
# Runs a built validator on every test in tests/: NAME.in is given on
# standard input, as the judging system gives it, and NAME.expected holds
# what standard error must show followed by the exit status (42 valid, 43
# invalid).
#   run-tests.sh path/to/distinct_validator
set -euo pipefail
validator=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
cd "$(dirname "$0")"

failed=0
for test in tests/*.in; do
  status=0
  errors=$("$validator" <"$test" 2>&1 >/dev/null) || status=$?
  actual=$(printf '%s\nexit status: %s' "$errors" "$status" | sed '/^$/d')
  expected=${test%.in}.expected
  if [ "$actual" = "$(cat "$expected")" ]; then
    echo "ok    $test"
  else
    echo "FAIL  $test"
    diff <(echo "$actual") "$expected" || true
    failed=1
  fi
done
exit "$failed"
