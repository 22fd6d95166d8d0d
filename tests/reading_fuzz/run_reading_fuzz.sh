#!/usr/bin/env bash
# Builds the real-number reading fuzz target with clang 14 in its own build
# directory and runs it, seeded from tests/reading_fuzz/corpus.
#
#   tests/reading_fuzz/run_reading_fuzz.sh [seconds] [workers]
#
# seconds: how long to run (default 60; a long run is e.g. 1800 or more).
# workers: parallel fuzzing processes (default 1).
# New inputs go to build-read-fuzz/corpus, so the committed seeds stay as they
# are; a mismatch or crash stops the run and leaves its input in
# build-read-fuzz/artifacts.
set -euo pipefail
cd "$(dirname "$0")/../.."

scripts/install-packages.sh cmake make clang-14 libclang-rt-14-dev

seconds=${1:-60}
workers=${2:-1}
build=build-read-fuzz

cmake -S tests/reading_fuzz -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++-14 >/dev/null
cmake --build "$build" -j 8

mkdir -p "$build/corpus" "$build/artifacts"
cp -n tests/reading_fuzz/corpus/* "$build/corpus/"

fork=()
if [ "$workers" -gt 1 ]; then fork=(-fork="$workers"); fi
"$build/real_reading_fuzz" "${fork[@]}" \
  -max_total_time="$seconds" -max_len=600 -print_final_stats=1 \
  -dict=tests/reading_fuzz/real_reading.dict -artifact_prefix="$build/artifacts/" \
  "$build/corpus"
