#!/usr/bin/env bash
# The whole-run fuzz target (whole_run_fuzz.cc) under AddressSanitizer and
# UndefinedBehaviorSanitizer, built with clang 14 in build-fuzz.
#
#   tests/fuzz/run.sh [SECONDS] [WORKERS]  fuzz for SECONDS (default 60) with
#                                          WORKERS processes (default 1)
#   tests/fuzz/run.sh --coverage           line coverage of framework/ and
#                                          checks/ over the corpus so far
#
# The corpus lives in build-fuzz/corpus, started from the seeds that
# make_seeds.sh writes from the bundled examples; it grows from run to run.
# A failed check or a sanitizer report stops the run with status 1 and
# leaves the input in build-fuzz/artifacts.
set -euo pipefail
cd "$(dirname "$0")/../.."

scripts/install-packages.sh cmake make clang-14 libclang-rt-14-dev llvm-14

build=build-fuzz
corpus=$build/corpus

if [ "${1:-}" = "--coverage" ]; then
  coverage_build=build-fuzz-coverage
  cmake -S tests/fuzz -B "$coverage_build" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_CXX_COMPILER=clang++-14 -DFUZZ_COVERAGE=ON >/dev/null
  cmake --build "$coverage_build" -j 8 >/dev/null
  rm -f "$coverage_build"/*.profraw
  LLVM_PROFILE_FILE="$coverage_build/run-%p.profraw" "$coverage_build/whole_run_fuzz" -runs=0 "$corpus" 2>/dev/null
  llvm-profdata-14 merge -sparse "$coverage_build"/*.profraw -o "$coverage_build/corpus.profdata"
  llvm-cov-14 report "$coverage_build/whole_run_fuzz" -instr-profile="$coverage_build/corpus.profdata" \
    "$PWD/framework" "$PWD/checks" "$PWD/platform/blank_scan_x86_64.cc" "$PWD/platform/blank_scan_portable.h"
  exit 0
fi

seconds=${1:-60}
workers=${2:-1}
cmake -S tests/fuzz -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++-14 >/dev/null
cmake --build "$build" -j 8 >/dev/null
mkdir -p "$corpus" "$build/artifacts"
tests/fuzz/make_seeds.sh "$build/seeds" >/dev/null
cp -n "$build"/seeds/* "$corpus/"

parallel=()
if [ "$workers" -gt 1 ]; then parallel=(-fork="$workers"); fi
# Inputs up to 9000 bytes reach past the first read of 4096 bytes in any file.
"$build/whole_run_fuzz" "${parallel[@]}" -max_total_time="$seconds" -max_len=9000 -timeout=10 \
  -print_final_stats=1 -dict=tests/fuzz/whole_run.dict -artifact_prefix="$build/artifacts/" "$corpus"
