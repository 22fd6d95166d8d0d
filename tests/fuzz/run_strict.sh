#!/usr/bin/env bash
# The strict reading fuzz target (strict_reading_fuzz.cc) under
# AddressSanitizer and UndefinedBehaviorSanitizer, built with clang 14 in
# build-fuzz beside the whole-run target.
#
#   tests/fuzz/run_strict.sh [SECONDS] [WORKERS]   fuzz for SECONDS (default 60)
#                                                  with WORKERS processes (default 1)
#
# The corpus lives in build-fuzz/strict-corpus, started from the seeds written
# here (the example input validator's tests as scripts); it grows from run to
# run. A disagreement with the model or a sanitizer report stops the run with
# status 1 and leaves the input in build-fuzz/strict-artifacts.
set -euo pipefail
cd "$(dirname "$0")/../.."

scripts/install-packages.sh cmake make clang-14 libclang-rt-14-dev

seconds=${1:-60}
workers=${2:-1}
build=build-fuzz
corpus=$build/strict-corpus
cmake -S tests/fuzz -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++-14 >/dev/null
cmake --build "$build" -j 8 --target strict_reading_fuzz >/dev/null
mkdir -p "$corpus" "$build/strict-artifacts"

# A seed: the header (most bytes per read, filler), the script's operations
# (the operation plus 10 times its parameter) and the file. Operations: 0
# space, 1 line feed, 2 end, 3 integer, 4 real, 5 token, 6 line, 7 "YES",
# 8 integers, 9 big integer.
n=0
seed() {
  local header=$1 script=$2 bytes=$3
  printf "$header$script\xff$bytes" >"$corpus/seed-$n"
  n=$((n + 1))
}
# n, then three integers in order, then a line of letters, then the end.
seed '\x00\x00' '\x03\x01\x62\x06\x02' '3\n1 2 3\nabc\n'
seed '\x03\x00' '\x03\x01\x62\x06\x02' '3\n1  2 3\nabc\n'
seed '\x01\x00' '\x03\x01\x62\x06\x02' '3\r\n1 2 3\nabc'
seed '\x00\x41' '\x0d\x00\x03\x02' '5 -5\n'
seed '\x07\x00' '\x04\x01\x0e\x00\x18\x01\x02' '0.5\n1e3 2.25\n'
seed '\x00\x7f' '\x07\x00\x09\x01\x0f\x02' 'YES 99999999999999999999999999\n-0.5\x1a'
seed '\x02\x00' '\x05\x00\x0f\x01\x19\x02' 'abc ab b\n\x00'

parallel=()
if [ "$workers" -gt 1 ]; then parallel=(-fork="$workers"); fi
"$build/strict_reading_fuzz" "${parallel[@]}" -max_total_time="$seconds" -max_len=2048 -timeout=10 \
  -print_final_stats=1 -artifact_prefix="$build/strict-artifacts/" "$corpus"
