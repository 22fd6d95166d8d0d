#!/usr/bin/env bash
# Builds the checker and every test from a clean build directory and runs them.
#   scripts/run-tests.sh             release build, all tests
#   scripts/run-tests.sh --sanitize  the same under AddressSanitizer and UndefinedBehaviorSanitizer
set -euo pipefail
cd "$(dirname "$0")/.."

"$(dirname "$0")/install-packages.sh" cmake make python3 g++ libgtest-dev e2fsprogs strace

build_dir=build/tests
options=(-DCMAKE_BUILD_TYPE=Release)
if [ "${1:-}" = "--sanitize" ]; then
  build_dir=build/sanitize
  options=(-DCMAKE_BUILD_TYPE=Debug -DREALCHECK_SANITIZE=ON)
fi

rm -rf "$build_dir"
cmake -S . -B "$build_dir" "${options[@]}"
cmake --build "$build_dir" -j "$(nproc)"
ctest --test-dir "$build_dir" --output-on-failure -j "$(nproc)"
