#!/usr/bin/env bash
# Runs the end-to-end and hostile-input suites with every started checker,
# and the input validator suite with every started validator, under
# valgrind's memcheck. The suites start the checker by its built path,
# so for the run a launcher stands at that path and starts the real binary
# under memcheck; a memcheck error makes the checker exit with status 99,
# which fails the test that started it, and leaves a report in the log
# directory. The test programs themselves do not run under memcheck.
#
# The checker is linked dynamically here: memcheck cannot put its own
# versions of the C library's string functions into a static binary, whose
# vectorised ones read whole words past a string's end and are reported for
# it (in the C library's own start-up already). The checker's code is the same.
#
# Some end-to-end tests are left out of the suite run: memcheck starts its
# client under the name it was given, not under the one the test chose, so
# the tests that show the name a program was started under cannot hold (the
# same usage report is checked under memcheck directly below); and the
# faults strace injects would hit memcheck's own system calls, not the
# checker's.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-packages.sh cmake make python3 g++ libgtest-dev valgrind e2fsprogs

build=build-valgrind
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DREALCHECK_STATIC=OFF >/dev/null
cmake --build "$build" -j 8 --target realcheck end_to_end_tests hostile_input_tests input_validator_tests >/dev/null

checker="$PWD/$build/checks/realcheck"
validators=("$PWD/$build/tests/end_to_end/example_input_validator" "$PWD/$build/tests/end_to_end/input_protocol_validator")
# Each real binary keeps its name in a directory of its own, and memcheck
# finds it through PATH, so the checker sees itself started as "realcheck".
client_dir="$PWD/$build/memcheck-client"
real="$client_dir/realcheck"
logs="$PWD/$build/memcheck-logs"
rm -rf "$logs" "$client_dir"
mkdir -p "$logs" "$client_dir"
memcheck=(valgrind --tool=memcheck -q --error-exitcode=99 --track-origins=yes --leak-check=no
          "--log-file=$logs/%p.log")

# Puts a launcher that starts the program under memcheck at its built path.
wrapped=()
wrap() {
  local program=$1 name
  name=$(basename "$program")
  mv "$program" "$client_dir/$name"
  wrapped+=("$program")
  {
    echo '#!/bin/sh'
    printf 'PATH=%s:"$PATH" exec' "'$client_dir'"
    printf " '%s'" "${memcheck[@]}"
    echo " $name \"\$@\""
  } >"$program"
  chmod +x "$program"
}
restore() {
  for program in "${wrapped[@]}"; do mv -f "$client_dir/$(basename "$program")" "$program"; done
}
trap restore EXIT
wrap "$checker"
for validator in "${validators[@]}"; do wrap "$validator"; done

status=0
"$build/tests/end_to_end/end_to_end_tests" --gtest_brief=1 \
  --gtest_filter=-EndToEndUsage.WrongArgumentCountShowsTheUsageUnderTheProgramsName:*EndToEndNames.UsageShowsTheProgramsNameWithoutItsDirectories/*:SystemCallFaults.* \
  || status=1
"$build/tests/end_to_end/hostile_input_tests" --gtest_brief=1 || status=1
# Standard input closed or unreadable is memcheck's own to handle first.
"$build/tests/end_to_end/input_validator_tests" --gtest_brief=1 --gtest_filter=-InputValidatorEnvironment.* || status=1

# The usage report, with too few and too many arguments: checker error 5.
for arguments in "in out" "1 2 3 4 5"; do
  usage_status=0
  # shellcheck disable=SC2086
  "${memcheck[@]}" "$real" $arguments 2>/dev/null || usage_status=$?
  if [ "$usage_status" -ne 5 ]; then
    echo "usage run ($arguments) ended with $usage_status, not 5"
    status=1
  fi
done

runs=$(find "$logs" -name '*.log' | wc -l)
reports=$(find "$logs" -name '*.log' -size +0 | wc -l)
echo "memcheck: $runs checker and validator runs, $reports with errors"
if [ "$reports" -ne 0 ]; then
  find "$logs" -name '*.log' -size +0 -exec cat {} +
  status=1
fi
exit $status
