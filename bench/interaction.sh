#!/usr/bin/env bash
# 10^5 query-and-reply rounds of the guessing game (examples/packages/guessnumber):
# its interactor, built over the framework's libraries (as the release is), against
# raw_interactor.c, the same game written by hand with raw read and write,
# both talking to the same submission (linear_guesser.c, which guesses 1, 2,
# 3, ... and waits for each reply), connected both ways by
# interaction_pair.c. Runs are made in alternating pairs by pair_timer.c;
# prints the median of the per-pair ratios against the target of 1.1.
# Both programs of a run share one core (taskset): each round is then two
# switches on it, where programs on two cores wait for each other's wake-up,
# which a busy machine makes vary by a factor of ten.
#
#   bench/interaction.sh [PAIRS] [ROUNDS]
#
# PAIRS (default 21) pairs of runs, each of ROUNDS (default 100000) rounds;
# CORE=N picks the core (default the last one usable), CORE=none leaves the
# programs to the scheduler.
set -euo pipefail
cd "$(dirname "$0")/.."

pairs=${1:-21}
rounds=${2:-100000}
warmup=2
scripts/install-packages.sh cmake make g++ gcc libc6-dev util-linux

build=build-bench-interaction
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF -DREALCHECK_BENCH=ON > /dev/null
cmake --build "$build" -j 4 --target bench_guess-validator raw_interactor linear_guesser interaction_pair pair_timer \
  > /dev/null
interactor=$build/bench/bench_guess-validator
raw=$build/bench/raw_interactor
submission=$build/bench/linear_guesser
connect=$build/bench/interaction_pair
timer=$build/bench/pair_timer

work=$(mktemp -d /dev/shm/realcheck-interaction.XXXXXX)
trap 'rm -rf "$work"' EXIT
mkdir "$work/feedback"
printf '%s %s\n' "$rounds" "$rounds" > "$work/case.in"
: > "$work/case.ans"
arguments=("$work/case.in" "$work/case.ans" "$work/feedback/" max_queries "$rounds")
core=${CORE:-$(taskset -pc $$ | sed 's/.*: //; s/.*[,-]//')}
pinned=()
if [ "$core" != none ]; then pinned=(/usr/bin/taskset -c "$core"); fi

# Both must accept: a fast run with another verdict proves nothing.
for program in "$interactor" "$raw"; do
  status=0
  "${pinned[@]}" "$connect" "$submission" "$program" "${arguments[@]}" || status=$?
  if [ "$status" -ne 42 ]; then
    echo "$program: exit status $status instead of 42" >&2
    exit 1
  fi
done
if [ "$(tail -1 "$work/feedback/judgemessage.txt")" != "Угадано, догадок: $rounds" ]; then
  echo "the interactor's message: $(tail -1 "$work/feedback/judgemessage.txt")" >&2
  exit 1
fi

load_at_start=$(cut -d' ' -f1-3 /proc/loadavg)
figures=$("$timer" "$pairs" "$warmup" 42 42 -- "${pinned[@]}" "$connect" "$submission" "$interactor" "${arguments[@]}" \
  -- "${pinned[@]}" "$connect" "$submission" "$raw" "${arguments[@]}")
load_at_end=$(cut -d' ' -f1-3 /proc/loadavg)
# pair_timer's fields: 1 A's median seconds, 5 B's median seconds, 9 the median ratio A/B, 10 and 11 its range.
read -r a_median _ _ _ b_median _ _ _ ratio ratio_min ratio_max <<< "$figures"
verdict=$(awk -v r="$ratio" 'BEGIN { print (r <= 1.1) ? "PASS" : "FAIL" }')

echo "Machine: $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2 | sed 's/^ //'), $(nproc) cores usable;" \
  "load $load_at_start at the start, $load_at_end at the end"
echo "$rounds rounds, $pairs pairs (medians), core: $core"
echo "  framework interactor  $(awk -v s="$a_median" 'BEGIN { printf "%.1f ms", s * 1000 }')"
echo "  raw read/write        $(awk -v s="$b_median" 'BEGIN { printf "%.1f ms", s * 1000 }')"
echo "  ratio                 $ratio (range $ratio_min to $ratio_max), target <= 1.1: $verdict"
[ "$verdict" = PASS ]
