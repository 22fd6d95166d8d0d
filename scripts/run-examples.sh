#!/usr/bin/env bash
# Builds the checker and runs it on every bundled example, showing each verdict
# as a judge's operator sees it: the console report and the exit status.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-packages.sh cmake make python3 g++

build_dir=build/release
cmake -S . -B "$build_dir" -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF > /dev/null
cmake --build "$build_dir" -j "$(nproc)" > /dev/null
checker="$build_dir/checks/realcheck"
echo "Built $checker"

# A problem here is a directory with input.txt, answer.txt and outputs/; the
# out-of-tree check (examples/custom-check) has a script of its own, and the
# problem package (examples/problem-package) is run at the end.
for problem in examples/*/; do
  [ -d "${problem}outputs" ] || continue
  for output in "$problem"outputs/*; do
    echo
    echo "\$ realcheck ${problem}input.txt $output ${problem}answer.txt"
    status=0
    "$checker" "${problem}input.txt" "$output" "${problem}answer.txt" || status=$?
    echo "exit status: $status"
  done
done

problem=examples/circle-area/
result=$(mktemp)
echo
echo "\$ realcheck ${problem}input.txt ${problem}outputs/extra-output.txt ${problem}answer.txt RESULT"
status=0
"$checker" "${problem}input.txt" "${problem}outputs/extra-output.txt" "${problem}answer.txt" "$result" || status=$?
echo "exit status: $status; RESULT holds (CP866, shown here converted to UTF-8):"
iconv -f CP866 -t UTF-8 "$result"
rm -f "$result"

# The problem package for judging systems with the output validator interface
# (examples/problem-package), run as such a system runs its validator.
echo
examples/problem-package/run.sh

# The input validator (examples/input-validator) on its valid and invalid tests.
echo
examples/input-validator/run.sh
