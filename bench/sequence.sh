#!/usr/bin/env bash
# The standard checks' benchmark: each workload run by realseqcheck,
# tokencheck and defaultcheck (the problem package format's default output
# validator) against a naive iostream peer written in the style of the
# judging systems' own comparators, in alternating pairs (bench/pair_timer.c),
# the median of the per-pair ratios, with the peak memory of every run:
#   1. 10^6 reals one per line, the output within the tolerance everywhere, so
#      that every number is read and the run is accepted: realseqcheck against
#      naive_sequence_checker.cc (iostreams and long double); with
#      float_tolerance 1e-6, realseqcheck-validator and defaultcheck-validator
#      against naive_token_checker.cc (iostreams, std::string and double, as
#      the format's default validator is written);
#   2. 10^7 integer tokens, the same in both files: tokencheck and
#      defaultcheck-validator against naive_token_checker;
#   3. one number, then 1 GiB of blanks in the output;
#   4. one token of 100 MB, the same in both files;
#   5. one number in each file, a typical short run;
#   6. with REALCHECK_BENCH_BASELINE=PATH, realseqcheck against another build
#      of it, e.g. one from before a change;
#   7. the per-number costs in process (bench/number_costs.cc): the extended
#      conversion with its fast path and step by step, and the exact
#      tolerance comparison of defaultcheck.
#
#   bench/sequence.sh [COUNT] [ROUNDS] [ROUNDS_LARGE]
#
# COUNT (default 1000000) reals, ROUNDS (default 11) pairs of each run of the
# reals, the integers and the token, ROUNDS_LARGE (default 3) of the 1 GiB
# runs, whose naive peer takes seconds. Needs about 1.6 GiB free on /dev/shm;
# every file is deleted at the end.
set -euo pipefail
cd "$(dirname "$0")/.."

count=${1:-1000000}
rounds=${2:-11}
rounds_large=${3:-3}
rounds_short=201
readonly integers=10000000
readonly GiB=$((1 << 30))
readonly token_bytes=100000000

scripts/install-packages.sh cmake make g++ gcc libc6-dev

build=build-bench
files=$(mktemp -d /dev/shm/realcheck-sequence.XXXXXX)
trap 'rm -rf "$files"' EXIT

cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF -DREALCHECK_STATIC=ON \
  -DREALCHECK_BENCH=ON >/dev/null
cmake --build "$build" --target realseqcheck realseqcheck-validator tokencheck defaultcheck-validator pair_timer \
  make_reals make_file naive_sequence_checker naive_token_checker number_costs -j 4 >/dev/null
checks=$build/checks
timer=$build/bench/pair_timer
naive_sequence=$build/bench/naive_sequence_checker
naive_tokens=$build/bench/naive_token_checker

echo "Writing the files..."
"$build/bench/make_reals" "$count" 1 "$files/reals-answer.txt" "$files/reals-output.txt"
"$build/bench/make_reals" "$integers" 1 "$files/integers-answer.txt" "$files/integers-output.txt" integers
"$build/bench/make_file" "$files/blanks.txt" "3.5" blanks $GiB
"$build/bench/make_file" "$files/token-answer.txt" "" token $token_bytes
"$build/bench/make_file" "$files/token-output.txt" "" token $token_bytes
printf '3.5\n' >"$files/number.txt"
: >"$files/input.txt"
mkdir "$files/feedback"
in=$files/input.txt
feedback=$files/feedback/
result=$files/result.txt

# A fast run with a wrong verdict proves nothing: every run must accept.
# judge CHECK OUTPUT ANSWER: the judge protocol's result file says ok.
judge_accepts() {
  rm -f "$result"
  "$1" "$in" "$2" "$3" "$result"
  grep -q '^.Result Description = ok' "$result" || { echo "$1 did not accept $2" >&2; exit 1; }
}
naive_sequence_accepts() {
  "$naive_sequence" "$in" "$1" "$2" "$result"
  [ "$(cat "$result")" = ok ] || { echo "the naive sequence peer did not accept $1" >&2; exit 1; }
}
# validator_accepts OUTPUT ANSWER VALIDATOR [FLAGS...]
validator_accepts() {
  local output=$1 answer=$2
  shift 2
  local status=0
  "$@" <"$output" || status=$?
  [ "$status" = 42 ] || { echo "$1 did not accept $output (status $status)" >&2; exit 1; }
}

# Fields of pair_timer's line: 1 A's median seconds, 4 A's peak KiB, 5 B's
# median, 8 B's peak KiB, 9 the median ratio A/B.
pairs=$files/pairs.txt
: >"$pairs"
# pair WORKLOAD NAME_A NAME_B ROUNDS STATUS_A STATUS_B A... -- B...
pair() {
  local workload=$1 name_a=$2 name_b=$3 pair_rounds=$4 status_a=$5 status_b=$6
  shift 6
  echo "  $workload: $name_a vs $name_b ($pair_rounds pairs)..."
  echo "$workload|$name_a|$name_b|$("$timer" "$pair_rounds" 1 "$status_a" "$status_b" -- "$@")" >>"$pairs"
}

reals_out=$files/reals-output.txt
reals_ans=$files/reals-answer.txt
ints_out=$files/integers-output.txt
ints_ans=$files/integers-answer.txt
token_out=$files/token-output.txt
token_ans=$files/token-answer.txt
number=$files/number.txt
tolerance=(float_tolerance 1e-6)

judge_accepts "$checks/realseqcheck" "$reals_out" "$reals_ans"
naive_sequence_accepts "$reals_out" "$reals_ans"
for validator in "$checks/realseqcheck-validator" "$checks/defaultcheck-validator" "$naive_tokens"; do
  validator_accepts "$reals_out" "$reals_ans" "$validator" "$in" "$reals_ans" "$feedback" "${tolerance[@]}"
  validator_accepts "$number" "$number" "$validator" "$in" "$number" "$feedback" "${tolerance[@]}"
done
for output in "$ints_out" "$files/blanks.txt" "$token_out" "$number"; do
  case $output in
    "$ints_out") answer=$ints_ans ;;
    "$token_out") answer=$token_ans ;;
    *) answer=$number ;;
  esac
  judge_accepts "$checks/tokencheck" "$output" "$answer"
  validator_accepts "$output" "$answer" "$checks/defaultcheck-validator" "$in" "$answer" "$feedback"
  validator_accepts "$output" "$answer" "$naive_tokens" "$in" "$answer" "$feedback"
done

echo "Measuring..."
pair "10^6 reals" realseqcheck naive-sequence "$rounds" 0 0 \
  "$checks/realseqcheck" "$in" "$reals_out" "$reals_ans" "$result" -- \
  "$naive_sequence" "$in" "$reals_out" "$reals_ans" "$result"
pair "10^6 reals, float_tolerance 1e-6" realseqcheck-validator naive-tokens "$rounds" 42 42 \
  "<$reals_out" "$checks/realseqcheck-validator" "$in" "$reals_ans" "$feedback" "${tolerance[@]}" -- \
  "<$reals_out" "$naive_tokens" "$in" "$reals_ans" "$feedback" "${tolerance[@]}"
pair "10^6 reals, float_tolerance 1e-6" defaultcheck-validator naive-tokens "$rounds" 42 42 \
  "<$reals_out" "$checks/defaultcheck-validator" "$in" "$reals_ans" "$feedback" "${tolerance[@]}" -- \
  "<$reals_out" "$naive_tokens" "$in" "$reals_ans" "$feedback" "${tolerance[@]}"
# tokencheck compares byte for byte: its peer is told to as well.
pair "10^7 integers" tokencheck naive-tokens "$rounds" 0 42 \
  "$checks/tokencheck" "$in" "$ints_out" "$ints_ans" "$result" -- \
  "<$ints_out" "$naive_tokens" "$in" "$ints_ans" "$feedback" case_sensitive
pair "10^7 integers" defaultcheck-validator naive-tokens "$rounds" 42 42 \
  "<$ints_out" "$checks/defaultcheck-validator" "$in" "$ints_ans" "$feedback" -- \
  "<$ints_out" "$naive_tokens" "$in" "$ints_ans" "$feedback"
pair "a number and 1 GiB of blanks" tokencheck naive-tokens "$rounds_large" 0 42 \
  "$checks/tokencheck" "$in" "$files/blanks.txt" "$number" "$result" -- \
  "<$files/blanks.txt" "$naive_tokens" "$in" "$number" "$feedback" case_sensitive
pair "a number and 1 GiB of blanks" defaultcheck-validator naive-tokens "$rounds_large" 42 42 \
  "<$files/blanks.txt" "$checks/defaultcheck-validator" "$in" "$number" "$feedback" -- \
  "<$files/blanks.txt" "$naive_tokens" "$in" "$number" "$feedback"
pair "one 100 MB token" tokencheck naive-tokens "$rounds" 0 42 \
  "$checks/tokencheck" "$in" "$token_out" "$token_ans" "$result" -- \
  "<$token_out" "$naive_tokens" "$in" "$token_ans" "$feedback" case_sensitive
pair "one 100 MB token" defaultcheck-validator naive-tokens "$rounds" 42 42 \
  "<$token_out" "$checks/defaultcheck-validator" "$in" "$token_ans" "$feedback" -- \
  "<$token_out" "$naive_tokens" "$in" "$token_ans" "$feedback"
pair "one number" realseqcheck naive-sequence "$rounds_short" 0 0 \
  "$checks/realseqcheck" "$in" "$number" "$number" "$result" -- \
  "$naive_sequence" "$in" "$number" "$number" "$result"
pair "one number" tokencheck naive-tokens "$rounds_short" 0 42 \
  "$checks/tokencheck" "$in" "$number" "$number" "$result" -- \
  "<$number" "$naive_tokens" "$in" "$number" "$feedback" case_sensitive
pair "one number, float_tolerance 1e-6" defaultcheck-validator naive-tokens "$rounds_short" 42 42 \
  "<$number" "$checks/defaultcheck-validator" "$in" "$number" "$feedback" "${tolerance[@]}" -- \
  "<$number" "$naive_tokens" "$in" "$number" "$feedback" "${tolerance[@]}"
if [ -n "${REALCHECK_BENCH_BASELINE:-}" ]; then
  pair "10^6 reals" realseqcheck baseline "$rounds" 0 0 \
    "$checks/realseqcheck" "$in" "$reals_out" "$reals_ans" "$result" -- \
    "$REALCHECK_BENCH_BASELINE" "$in" "$reals_out" "$reals_ans" "$result"
fi

echo
echo "Machine: $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2 | sed 's/^ //'), load $(cut -d' ' -f1-3 /proc/loadavg)"
echo "$count reals one per line ($(stat -c %s "$reals_ans") bytes), $integers integers ($(stat -c %s "$ints_ans")" \
  "bytes); $rounds / $rounds_large / $rounds_short pairs"
echo
echo "| workload | runs | median ratio of times (medians) | peak memory |"
echo "|---|---|---|---|"
awk -F'|' '{
  split($4, f, " ")
  printf "| %s | %s / %s | %.3f (%.3f s / %.3f s) | %d KiB / %d KiB |\n", $1, $2, $3, f[9], f[1], f[5], f[4], f[8]
}' "$pairs"
echo
"$build/bench/number_costs" "$reals_ans" "$reals_out"
