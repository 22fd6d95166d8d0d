#!/usr/bin/env bash
# Input validation: the strict validator on realcheck (strict_validator.cc)
# against an iostream validator of the same format written the way the
# judging systems' validation headers read a test (naive_input_validator.cc),
# on two tests: 10^6 integers from 1 to 10^9 on one line, and a line of 10^7
# lowercase letters. Runs are made in alternating pairs by pair_timer with
# the test as standard input; each figure is the median of the per-pair
# ratios. Prints one table (each figure, its target, PASS or FAIL); the
# pairs' own figures go to build-bench/input-pairs.txt.
#
#   bench/input_validation.sh [ROUNDS]
#
# ROUNDS (default 41) pairs of each. Needs about 40 MiB free on /dev/shm.
set -euo pipefail
cd "$(dirname "$0")/.."

rounds=${1:-41}
warmup=3

scripts/install-packages.sh cmake make g++ gcc libc6-dev coreutils

load_at_start=$(cut -d' ' -f1-3 /proc/loadavg)
build=build-bench
files=$(mktemp -d /dev/shm/realcheck-input-bench.XXXXXX)
trap 'rm -rf "$files"' EXIT

cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF -DREALCHECK_STATIC=ON \
  -DREALCHECK_BENCH=ON >/dev/null
cmake --build "$build" --target pair_timer strict_validator naive_input_validator make_input_test -j 4 >/dev/null
timer=$build/bench/pair_timer
ours=$build/bench/strict_validator
naive=$build/bench/naive_input_validator

"$build/bench/make_input_test" "$files/integers.in" integers 1000000
"$build/bench/make_input_test" "$files/line.in" line 10000000
# The same tests with one fault near their end: a fast wrong verdict proves nothing.
sed '2s/ \([0-9]*\)$/  \1/' "$files/integers.in" >"$files/integers-bad.in"
{ head -c -2 "$files/line.in"; printf 'A\n'; } >"$files/line-bad.in"
for program in "$ours" "$naive"; do
  for test in integers line; do
    for case in "$test:42" "$test-bad:43"; do
      status=0
      "$program" <"$files/${case%:*}.in" >/dev/null 2>&1 || status=$?
      if [ "$status" != "${case#*:}" ]; then
        echo "$program on ${case%:*}.in: exit status $status, expected ${case#*:}" >&2
        exit 1
      fi
    done
  done
done

pairs=$build/input-pairs.txt
: >"$pairs"
for test in integers line; do
  echo "  $test: strict vs naive ($rounds pairs)..."
  echo "$test $(PAIR_TIMER_INPUT="$files/$test.in" "$timer" "$rounds" $warmup 42 42 -- "$ours" -- "$naive")" >>"$pairs"
done
load_at_end=$(cut -d' ' -f1-3 /proc/loadavg)

# Fields of a pair's line: 2 ours' median seconds, 5 ours' peak KiB, 6 the
# peer's median seconds, 9 the peer's peak KiB, 10 the median ratio.
field() { awk -v t="$1" -v f="$2" '$1 == t {print $f; exit}' "$pairs"; }
status=0
row() {
  local verdict=PASS
  if [ "$4" != 1 ]; then verdict=FAIL; status=1; fi
  echo "| $1 | $2 | $3 | $verdict |"
}
holds() { awk "BEGIN {print ($1) ? 1 : 0}"; }
ms() { awk -v s="$1" 'BEGIN {printf "%.2f ms", s * 1000}'; }

echo
echo "Machine: $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2 | sed 's/^ //'), $(nproc --all) cores," \
  "Linux $(uname -r) $(uname -m)"
echo "Load average (1, 5, 15 min): $load_at_start at the start, $load_at_end at the end"
echo "Tests on tmpfs: $(stat -c %s "$files/integers.in") and $(stat -c %s "$files/line.in") bytes; $rounds pairs each"
echo
echo "| figure (median of per-pair ratios; medians of the times) | measured | target | |"
echo "|---|---|---|---|"
for test in integers line; do
  what="10^6 integers"
  [ "$test" = line ] && what="a line of 10^7 letters"
  ratio=$(field $test 10)
  row "$what: strict / naive iostream validator" "$ratio ($(ms "$(field $test 2)") / $(ms "$(field $test 6)"))" \
    "<= 0.333" "$(holds "$ratio <= 0.333")"
done
peak=$(awk '{print $5}' "$pairs" | sort -n | tail -1)
row "peak resident memory of the strict validator" "$peak KiB (the peer: $(awk '{print $9}' "$pairs" | sort -n | tail -1) KiB)" \
  "<= 2048 KiB" "$(holds "$peak <= 2048")"
exit $status
