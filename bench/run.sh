#!/usr/bin/env bash
# Builds the release checker as shipped and measures it against the machine's
# limits and against a peer, all pairs in one run:
#   1. a typical run against io_floor.c, a static program without the C
#      library that makes only the system calls such a run needs (and, for
#      reference, against an empty static C program);
#   2. a number followed by 1 GiB of blanks against `cat FILE > /dev/null`,
#      on tmpfs and on the build directory's disk with the file in the page cache;
#   3. a 1 GiB first token, and 1 GiB input and answer files, against the
#      typical run;
#   4. the peak resident memory of every checker run;
#   5. the typical run, the blank skip and the 1 GiB token against
#      naive_checker.cc, the check as a jury would write it with iostreams.
# Runs are made in alternating pairs by bench/pair_timer.c; each figure is the
# median of the per-pair ratios. The script prints one table (each figure,
# its target, PASS or FAIL) with the machine and its load at the start and
# the end; the pairs' own figures go to build-bench/pairs.txt.
#
#   bench/run.sh [ROUNDS_SMALL] [ROUNDS_LARGE] [ROUNDS_PEER]
#
# ROUNDS_SMALL (default 2001) pairs of the short runs, ROUNDS_LARGE (default
# 15) of the 1 GiB scans, ROUNDS_PEER (default 5) of the peer's 1 GiB runs,
# which take seconds each. Needs about 4 GiB free on /dev/shm and 1 GiB in the
# build directory while it runs; every big file is deleted at the end.
set -euo pipefail
cd "$(dirname "$0")/.."

rounds_small=${1:-2001}
rounds_large=${2:-15}
rounds_peer=${3:-5}
warmup_small=100
warmup_large=2
warmup_peer=1

scripts/install-packages.sh cmake make python3 g++ gcc libc6-dev coreutils binutils

load_at_start=$(cut -d' ' -f1-3 /proc/loadavg)
build=build-bench
tmpfs_dir=$(mktemp -d /dev/shm/realcheck-bench.XXXXXX)
disk_dir="$build/files"
cleanup() { rm -rf "$tmpfs_dir" "$disk_dir"; }
trap cleanup EXIT

# The release build as shipped (static, over the project's own Linux runtime
# where it has one, no -march beyond the default) and the benchmark's programs.
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF -DREALCHECK_STATIC=ON \
  -DREALCHECK_BENCH=ON >/dev/null
cmake --build "$build" --target realcheck pair_timer empty_static make_file naive_checker io_floor -j 4 >/dev/null
# REALCHECK_BENCH_CHECKER measures another build of the checker instead, e.g. an older one.
checker=${REALCHECK_BENCH_CHECKER:-$build/checks/realcheck}
# (grep reads all of nm's output: with -q, nm could die of a closed pipe and fail the test.)
runtime=$(nm "$checker" 2>/dev/null | grep ' RealcheckRuntimeStart$' >/dev/null && echo "own Linux runtime" || echo "C library")
timer=$build/bench/pair_timer
empty=$build/bench/empty_static
floor=$build/bench/io_floor
naive=$build/bench/naive_checker

readonly GiB=$((1 << 30))
readonly MiB_KiB=1024
mkdir -p "$disk_dir"
for dir in "$tmpfs_dir" "$disk_dir"; do
  printf '5\n' >"$dir/input.txt"
  printf '3.5\n' >"$dir/output.txt"
  printf '3.5000001\n' >"$dir/answer.txt"
done
echo "Writing the 1 GiB files..."
"$build/bench/make_file" "$tmpfs_dir/blanks.txt" "3.5" blanks $GiB
"$build/bench/make_file" "$disk_dir/blanks.txt" "3.5" blanks $GiB
"$build/bench/make_file" "$tmpfs_dir/token.txt" "" token $GiB
"$build/bench/make_file" "$tmpfs_dir/big-input.txt" "5 " token $GiB
"$build/bench/make_file" "$tmpfs_dir/big-answer.txt" "3.5 " token $GiB
cat "$disk_dir/blanks.txt" >/dev/null  # into the page cache
cat "$disk_dir/blanks.txt" >/dev/null

in=$tmpfs_dir/input.txt
out=$tmpfs_dir/output.txt
ans=$tmpfs_dir/answer.txt
res=$tmpfs_dir/result.txt
peer_res=$tmpfs_dir/peer-result.txt

# pair NAME_A NAME_B ROUNDS WARMUP A... -- B...
# Appends "NAME_A NAME_B <pair_timer figures>" to the pairs; every run must end with status 0.
pairs=$build/pairs.txt
: >"$pairs"
pair() {
  local name_a=$1 name_b=$2 rounds=$3 warmup=$4
  shift 4
  echo "  $name_a vs $name_b ($rounds pairs)..."
  echo "$name_a $name_b $("$timer" "$rounds" "$warmup" 0 0 -- "$@")" >>"$pairs"
}

# The result files must say what the run was: a fast run with a wrong verdict proves nothing.
expect_result() {
  local description=$1
  shift
  rm -f "$res"
  "$checker" "$@" "$res"
  grep -q "^.Result Description = $description" "$res" || {
    echo "unexpected verdict for $*: $(head -2 "$res" | tr '\r\n' '  ')" >&2
    exit 1
  }
}
expect_peer_result() {
  local verdict=$1
  shift
  rm -f "$peer_res"
  "$naive" "$@" "$peer_res"
  [ "$(cat "$peer_res")" = "$verdict" ] || {
    echo "unexpected peer verdict for $*: $(cat "$peer_res")" >&2
    exit 1
  }
}
expect_result ok "$in" "$out" "$ans"
expect_result ok "$in" "$tmpfs_dir/blanks.txt" "$ans"
expect_result ok "$in" "$disk_dir/blanks.txt" "$ans"
expect_result PE "$in" "$tmpfs_dir/token.txt" "$ans"
expect_result ok "$tmpfs_dir/big-input.txt" "$out" "$tmpfs_dir/big-answer.txt"
expect_peer_result ok "$in" "$out" "$ans"
expect_peer_result ok "$in" "$tmpfs_dir/blanks.txt" "$ans"
expect_peer_result PE "$in" "$tmpfs_dir/token.txt" "$ans"
rm -f "$res" "$peer_res"
"$floor" "$in" "$out" "$ans" "$res"
cmp -s "$res" <(printf '.Result Number = 0\r\n.Result Description = ok\r\n.Check Comments = \r\n') || {
  echo "io_floor wrote another result file than the checker's" >&2
  exit 1
}

echo "Measuring..."
typical=("$checker" "$in" "$out" "$ans" "$res")
pair typical io-floor "$rounds_small" $warmup_small "${typical[@]}" -- "$floor" "$in" "$out" "$ans" "$res"
pair typical empty-static "$rounds_small" $warmup_small "${typical[@]}" -- "$empty" "$in" "$out" "$ans" "$res"
pair typical-disk io-floor-disk "$rounds_small" $warmup_small \
  "$checker" "$disk_dir/input.txt" "$disk_dir/output.txt" "$disk_dir/answer.txt" "$disk_dir/result.txt" -- \
  "$floor" "$disk_dir/input.txt" "$disk_dir/output.txt" "$disk_dir/answer.txt" "$disk_dir/result.txt"
pair blanks-tmpfs cat-tmpfs "$rounds_large" $warmup_large \
  "$checker" "$in" "$tmpfs_dir/blanks.txt" "$ans" "$res" -- /bin/cat "$tmpfs_dir/blanks.txt"
pair blanks-disk cat-disk "$rounds_large" $warmup_large \
  "$checker" "$in" "$disk_dir/blanks.txt" "$ans" "$res" -- /bin/cat "$disk_dir/blanks.txt"
pair token-1GiB typical "$rounds_small" $warmup_small \
  "$checker" "$in" "$tmpfs_dir/token.txt" "$ans" "$res" -- "${typical[@]}"
pair in+ans-1GiB typical "$rounds_small" $warmup_small \
  "$checker" "$tmpfs_dir/big-input.txt" "$out" "$tmpfs_dir/big-answer.txt" "$res" -- "${typical[@]}"
pair typical naive-typical "$rounds_small" $warmup_small \
  "${typical[@]}" -- "$naive" "$in" "$out" "$ans" "$peer_res"
pair blanks-tmpfs naive-blanks "$rounds_peer" $warmup_peer \
  "$checker" "$in" "$tmpfs_dir/blanks.txt" "$ans" "$res" -- "$naive" "$in" "$tmpfs_dir/blanks.txt" "$ans" "$peer_res"
pair token-1GiB naive-token "$rounds_peer" $warmup_peer \
  "$checker" "$in" "$tmpfs_dir/token.txt" "$ans" "$res" -- "$naive" "$in" "$tmpfs_dir/token.txt" "$ans" "$peer_res"
load_at_end=$(cut -d' ' -f1-3 /proc/loadavg)

# Fields of a pair's line: 3 A's median seconds, 6 A's peak KiB, 7 B's median
# seconds, 10 B's peak KiB, 11 the median ratio A/B.
field() { awk -v a="$1" -v b="$2" -v f="$3" '$1 == a && $2 == b {print $f; exit}' "$pairs"; }

status=0
# row FIGURE MEASURED TARGET HOLDS
row() {
  local verdict=PASS
  if [ "$4" != 1 ]; then verdict=FAIL; status=1; fi
  echo "| $1 | $2 | $3 | $verdict |"
}
holds() { awk "BEGIN {print ($1) ? 1 : 0}"; }
ms() { awk -v s="$1" 'BEGIN {printf "%.3f ms", s * 1000}'; }
# ratio_row FIGURE NAME_A NAME_B OPERATOR LIMIT: A's time over B's against the limit.
ratio_row() {
  local ratio
  ratio=$(field "$2" "$3" 11)
  row "$1" "$ratio ($(ms "$(field "$2" "$3" 3)") / $(ms "$(field "$2" "$3" 7)"))" "$4 $5" "$(holds "$ratio $4 $5")"
}
throughput_row() {  # throughput_row FIGURE NAME_A NAME_B: A's throughput over B's, at least 1.0
  local ratio a b
  ratio=$(awk -v r="$(field "$2" "$3" 11)" 'BEGIN {printf "%.3f", 1 / r}')
  a=$(awk -v s="$(field "$2" "$3" 3)" -v n=$GiB 'BEGIN {printf "%.2f", n / s / 1e9}')
  b=$(awk -v s="$(field "$2" "$3" 7)" -v n=$GiB 'BEGIN {printf "%.2f", n / s / 1e9}')
  row "$1" "$ratio ($a / $b GB/s)" ">= 1.0" "$(holds "$ratio >= 1.0")"
}
peak=$(awk '$1 != "io-floor" {print $6} $2 == "typical" {print $10}' "$pairs" | sort -n | tail -1)

echo
echo "Machine: $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2 | sed 's/^ //'), $(nproc --all) cores" \
  "(the benchmark may use $(nproc)), Linux $(uname -r) $(uname -m)"
echo "Load average (1, 5, 15 min): $load_at_start at the start, $load_at_end at the end"
echo "Checker: $checker ($(stat -c %s "$checker") bytes, static, $runtime); files on tmpfs and on" \
  "$(df -T "$disk_dir" | awk 'NR==2 {print $2}'); $rounds_small / $rounds_large / $rounds_peer pairs"
echo
echo "| figure (median of per-pair ratios; medians of the times) | measured | target | |"
echo "|---|---|---|---|"
ratio_row "typical run / minimal-syscall program, tmpfs" typical io-floor "<=" 1.15
ratio_row "typical run / minimal-syscall program, disk" typical-disk io-floor-disk "<=" 1.15
ratio_row "typical run / empty static C program" typical empty-static "<=" 1.15
throughput_row "blank skip, 1 GiB on tmpfs: throughput / cat's" blanks-tmpfs cat-tmpfs
throughput_row "blank skip, 1 GiB in the disk's page cache: throughput / cat's" blanks-disk cat-disk
ratio_row "1 GiB first token / typical run" token-1GiB typical "<=" 1.1
ratio_row "1 GiB input and answer / typical run" in+ans-1GiB typical "<=" 1.1
row "peak resident memory, any checker run" "$peak KiB" "<= $((2 * MiB_KiB)) KiB" \
  "$(holds "$peak <= $((2 * MiB_KiB))")"
ratio_row "typical run / naive iostream checker" typical naive-typical "<=" 1.0
ratio_row "blank skip / naive iostream checker" blanks-tmpfs naive-blanks "<=" 1.0
ratio_row "1 GiB token / naive iostream checker" token-1GiB naive-token "<=" 1.0
exit $status
