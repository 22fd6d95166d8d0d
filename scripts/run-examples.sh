#!/usr/bin/env bash
# Builds the checker and runs every bundled example as a judge runs it:
# - examples/circle-area, each output through realcheck, showing the
#   console report and the exit status as a judge's operator sees them;
# - examples/input-validator on its valid and invalid tests, built against
#   the installed package;
# - every problem package in examples/packages/, judged as a judging system
#   that uses the problem package format judges it (scripts/judge-package.sh):
#   the validators written from this tree by realcheck-validator-dir and
#   compiled by a judging host's plain command, every test validated, the
#   sample answers accepted, every submission run on every test case under a
#   time limit and its verdicts held to its directory's.
# Fails when a package's verdicts differ from what its directories promise.
#
#   scripts/run-examples.sh             everything
#   scripts/run-examples.sh NAME...     only the packages examples/packages/NAME
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-packages.sh cmake make python3 g++ coreutils

build_dir=build/release
cmake -S . -B "$build_dir" -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF > /dev/null
cmake --build "$build_dir" -j "$(nproc)" > /dev/null
checker="$build_dir/checks/realcheck"
echo "Built $checker"

packages=()
if [ $# -gt 0 ]; then
  for name in "$@"; do packages+=("examples/packages/$name"); done
else
  # A problem here is a directory with input.txt, answer.txt and outputs/.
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

  # The input validator (examples/input-validator) on its valid and invalid tests.
  echo
  examples/input-validator/run.sh

  for package in examples/packages/*/; do packages+=("${package%/}"); done
fi

failed=()
for package in "${packages[@]}"; do
  echo
  scripts/judge-package.sh "$build_dir" "$package" || failed+=("$(basename "$package")")
done
echo
if [ ${#failed[@]} -gt 0 ]; then
  echo "Packages whose verdicts differ from their directories': ${failed[*]}"
  exit 1
fi
echo "Every package judged as its directories say: ${#packages[@]} package(s)"
