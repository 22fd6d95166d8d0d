#!/usr/bin/env bash
# Runs a GoogleTest executable on a pseudo-terminal and passes when its XML
# report shows every test passed. The terminal's output is drawn character by
# character and cannot be read back, so the report is the only evidence: no
# report, or no test in it, is a failure.
#   scripts/run-on-terminal.sh REPORT.xml COMMAND [ARGUMENTS...]
# REPORT.xml is a name in the current directory, so that a program under an
# emulator (Wine) and this script mean the same file.
set -euo pipefail

report=$1
shift
rm -f "$report"
command_line="stty cols 200 rows 50;"
for word in "$@" "--gtest_output=xml:$report"; do command_line+=" $(printf '%q' "$word")"; done
# script(1) ends at once when its own standard input is closed, so it gets /dev/null.
script -qec "$command_line" /dev/null < /dev/null > /dev/null || true

if [ ! -s "$report" ]; then
  echo "no test report from: $*" >&2
  exit 1
fi
summary=$(grep -m1 '<testsuites ' "$report")
echo "$summary"
tests=$(sed -n 's/.* tests="\([0-9]*\)".*/\1/p' <<< "$summary")
failures=$(sed -n 's/.* failures="\([0-9]*\)".*/\1/p' <<< "$summary")
errors=$(sed -n 's/.* errors="\([0-9]*\)".*/\1/p' <<< "$summary")
grep -A3 '<failure' "$report" >&2 || true
[ "${tests:-0}" -gt 0 ] && [ "${failures:-1}" -eq 0 ] && [ "${errors:-1}" -eq 0 ]
