#!/usr/bin/env bash
# Installs the framework into a temporary prefix and builds the out-of-tree
# example check (examples/custom-check) against the installed package twice,
# once with CMake's find_package and once with pkg-config, running the
# example's own tests on each build. Then writes validator directories with
# the installed realcheck-validator-dir, for the example and for a standard
# check, in the single-header form (built by a judging host's command) and
# in the CMake route's (built by its build script), and runs each.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-packages.sh cmake make python3 g++ pkg-config file

jobs=${JOBS:-$(nproc)}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
prefix=$work/prefix
example=examples/custom-check

echo "=== install into $prefix"
cmake -S . -B "$work/build" -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF > /dev/null
cmake --build "$work/build" -j "$jobs" > /dev/null
cmake --install "$work/build" --prefix "$prefix" > /dev/null

# A check links statically by default: the executable needs no shared library.
expect_static() {
  if ! file "$1" | grep -q "statically linked"; then
    echo "not statically linked: $(file "$1")"
    exit 1
  fi
}

echo "=== the example built with CMake (find_package, realcheck_add_check)"
cmake -S "$example" -B "$work/cmake-build" -DCMAKE_BUILD_TYPE=Release -DCMAKE_PREFIX_PATH="$prefix" > /dev/null
cmake --build "$work/cmake-build" -j "$jobs" > /dev/null
expect_static "$work/cmake-build/count_check"
"$example/run-tests.sh" "$work/cmake-build/count_check"

# The same check as the output validator realcheck_add_check builds beside
# it: the verdict as an exit status, a partial one with its score.
expect_example_validator() {
  local test=$example/tests/$1 status=0 feedback score=""
  feedback=$(mktemp -d "$work/feedback.XXXXXX")
  "$work/cmake-build/count_check-validator" "$test/input.txt" "$test/answer.txt" "$feedback/" < "$test/output.txt" ||
    status=$?
  [ -f "$feedback/score.txt" ] && score=$(cat "$feedback/score.txt")
  echo "count_check-validator on $1: exit status $status${score:+, score.txt $score}"
  [ "$status" = "$2" ] && [ "$score" = "$3" ] || { echo "expected exit status $2${3:+, score.txt $3}"; exit 1; }
}
expect_static "$work/cmake-build/count_check-validator"
expect_static "$work/cmake-build/count_check-cms"
expect_example_validator accepted-any-order 42 ""
expect_example_validator wrong-none-found 43 ""
expect_example_validator partial-extra-output 42 66

echo "=== the example built with pkg-config"
pc_dir=$(dirname "$(find "$prefix" -name realcheck.pc)")
# shellcheck disable=SC2046  # the flags are words
c++ -O2 -Wall -Wextra -Wpedantic -Wconversion $(PKG_CONFIG_PATH=$pc_dir pkg-config --cflags realcheck) \
  -o "$work/count_check" "$example/count_check.cc" $(PKG_CONFIG_PATH=$pc_dir pkg-config --libs realcheck)
expect_static "$work/count_check"
"$example/run-tests.sh" "$work/count_check"

# The validator directories realcheck-validator-dir writes into a problem
# package: a judging host builds each with its own command, or runs its build
# script, and finds the executable `run`.
validator_dir=$prefix/bin/realcheck-validator-dir
only_files() {
  local directory=$1 expected=$2 found
  found=$(cd "$directory" && ls -A | tr '\n' ' ')
  if [ "$found" != "$expected " ]; then
    echo "$directory holds $found instead of $expected"
    exit 1
  fi
}

echo "=== the example as a single-header validator directory, built by DOMjudge's command"
"$validator_dir" "$example/count_check.cc" judge "$work/single-header"
only_files "$work/single-header" "count_check.cc realcheck_judge.h"
(cd "$work/single-header" && g++ -Wall -O2 -std=gnu++20 count_check.cc -o run)
"$example/run-tests.sh" "$work/single-header/run"

echo "=== the example through the CMake route's build script"
"$validator_dir" --cmake "$example/count_check.cc" judge "$work/cmake-route"
only_files "$work/cmake-route" "CMakeLists.txt build count_check.cc"
(cd "$work/cmake-route" && CMAKE_PREFIX_PATH=$prefix ./build > /dev/null)
expect_static "$work/cmake-route/run"
"$example/run-tests.sh" "$work/cmake-route/run"

# realseqcheck as an output validator: 42 accepted, 43 rejected with its
# message in the feedback directory.
expect_validator() {
  local validator=$1 output=$2 status=0
  local feedback
  feedback=$(mktemp -d "$work/feedback.XXXXXX")
  printf '1 2.5\n' > "$work/answer.txt"
  printf '%s' "$output" | "$validator" /dev/null "$work/answer.txt" "$feedback" || status=$?
  echo "$output -> exit status $status$( [ -f "$feedback/judgemessage.txt" ] && echo ": $(cat "$feedback/judgemessage.txt")")"
  [ "$status" = "$3" ] || { echo "expected exit status $3"; exit 1; }
}

echo "=== a standard check's single-header validator directory, built by problemtools' command"
"$validator_dir" realseqcheck validator "$work/realseqcheck"
only_files "$work/realseqcheck" "real_sequence_check.cc realcheck_validator.h"
(cd "$work/realseqcheck" &&
  g++ -g -O2 -std=gnu++23 -static -o run ./*.cc -lrt -Wl,--whole-archive -lpthread -Wl,--no-whole-archive)
expect_validator "$work/realseqcheck/run" "1 2.5000001" 42
expect_validator "$work/realseqcheck/run" "1 2.6" 43

echo "=== a standard check through the CMake route's build script"
"$validator_dir" --cmake realseqcheck validator "$work/realseqcheck-cmake"
(cd "$work/realseqcheck-cmake" && CMAKE_PREFIX_PATH=$prefix ./build > /dev/null)
expect_validator "$work/realseqcheck-cmake/run" "1 2.5000001" 42
expect_validator "$work/realseqcheck-cmake/run" "1 2.6" 43

echo "=== a directory that holds another source is refused"
mkdir "$work/refused"
touch "$work/refused/helper.c"
if "$validator_dir" "$example/count_check.cc" validator "$work/refused" 2> "$work/refusal.txt"; then
  echo "a directory with helper.c was written"
  exit 1
fi
cat "$work/refusal.txt"
