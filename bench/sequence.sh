#!/usr/bin/env bash
# The number-sequence benchmark: 10^6 reals one per line, the output within
# the tolerance everywhere, so that every number is read and the run is
# accepted. Builds the release checks as shipped and measures, all in one run:
#   1. realseqcheck against naive_sequence_checker.cc (the check as a jury
#      writes it with iostreams and long double), in alternating pairs
#      (bench/pair_timer.c), the median of the per-pair ratios;
#   2. with REALCHECK_BENCH_BASELINE=PATH, realseqcheck against another build
#      of it, e.g. one from before a change;
#   3. the per-number costs in process (bench/number_costs.cc): the extended
#      conversion with its fast path and step by step, and the exact
#      tolerance comparison a drop-in output validator makes.
#
#   bench/sequence.sh [COUNT] [ROUNDS]
#
# COUNT (default 1000000) numbers, ROUNDS (default 11) pairs of each run.
set -euo pipefail
cd "$(dirname "$0")/.."

count=${1:-1000000}
rounds=${2:-11}

scripts/install-packages.sh cmake make g++ gcc libc6-dev

build=build-bench
files=$(mktemp -d /dev/shm/realcheck-sequence.XXXXXX)
trap 'rm -rf "$files"' EXIT

cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF -DREALCHECK_STATIC=ON \
  -DREALCHECK_BENCH=ON >/dev/null
cmake --build "$build" --target realseqcheck pair_timer make_reals naive_sequence_checker number_costs -j 4 >/dev/null
checker=$build/checks/realseqcheck
timer=$build/bench/pair_timer
naive=$build/bench/naive_sequence_checker

"$build/bench/make_reals" "$count" 1 "$files/answer.txt" "$files/output.txt"
: >"$files/input.txt"
in=$files/input.txt
out=$files/output.txt
ans=$files/answer.txt

# A fast run with a wrong verdict proves nothing: both must accept.
"$checker" "$in" "$out" "$ans" "$files/result.txt"
grep -q '^.Result Description = ok' "$files/result.txt" || { echo "realseqcheck did not accept" >&2; exit 1; }
"$naive" "$in" "$out" "$ans" "$files/peer-result.txt"
[ "$(cat "$files/peer-result.txt")" = ok ] || { echo "the naive peer did not accept" >&2; exit 1; }

# Fields of pair_timer's line: 1 A's median seconds, 4 A's peak KiB, 5 B's
# median, 8 B's peak KiB, 9 the median ratio A/B.
row() {  # row NAME_A NAME_B FIGURES
  awk -v a="$1" -v b="$2" '{printf "| %s / %s | %.3f (%.3f s / %.3f s) | %d KiB / %d KiB |\n", a, b, $9, $1, $5, $4, $8}' <<<"$3"
}

echo "Machine: $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2 | sed 's/^ //'), load $(cut -d' ' -f1-3 /proc/loadavg)"
echo "$count reals one per line ($(stat -c %s "$ans") bytes), $rounds pairs"
echo
echo "| runs | median ratio of times (medians) | peak memory |"
echo "|---|---|---|"
row realseqcheck naive-iostream "$("$timer" "$rounds" 1 0 0 -- "$checker" "$in" "$out" "$ans" "$files/result.txt" -- \
  "$naive" "$in" "$out" "$ans" "$files/peer-result.txt")"
if [ -n "${REALCHECK_BENCH_BASELINE:-}" ]; then
  row realseqcheck baseline "$("$timer" "$rounds" 1 0 0 -- "$checker" "$in" "$out" "$ans" "$files/result.txt" -- \
    "$REALCHECK_BENCH_BASELINE" "$in" "$out" "$ans" "$files/result.txt")"
fi
echo
"$build/bench/number_costs" "$ans" "$out"
