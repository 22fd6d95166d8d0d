#!/usr/bin/env bash
# Builds the release checker and measures it against the machine's limits:
#   1. a typical run against a statically linked empty C program;
#   2. a number followed by 1 GiB of blanks against `cat FILE > /dev/null`,
#      on tmpfs and on the regular disk with the file in the page cache;
#   3. a 1 GiB first token, and 1 GiB input and answer files, against the
#      typical run;
#   4. the peak resident memory of every checker run.
# For reading the first figure, the typical run is also set against a static
# C program that makes only the file calls such a run needs (io_floor.c), and
# run with its files on the regular disk, and against the system's
# dynamically linked /bin/true.
# Runs are made in alternating pairs by bench/pair_timer.c; medians and the
# min-max spread are printed, then one line per target with its verdict.
#
#   bench/run.sh [ROUNDS_SMALL] [ROUNDS_LARGE]
#
# ROUNDS_SMALL (default 2001) pairs of the short runs, ROUNDS_LARGE (default
# 15) of the 1 GiB scans. Needs about 4 GiB free on /dev/shm and 1 GiB in the
# build directory for the time it runs; every big file is deleted at the end.
set -euo pipefail
cd "$(dirname "$0")/.."

rounds_small=${1:-2001}
rounds_large=${2:-15}
warmup_small=100
warmup_large=2

scripts/install-packages.sh cmake make g++ gcc libc6-dev time coreutils

build=build-bench
tmpfs_dir=$(mktemp -d /dev/shm/realcheck-bench.XXXXXX)
disk_dir="$build/files"
cleanup() { rm -rf "$tmpfs_dir" "$disk_dir"; }
trap cleanup EXIT

# The release build as shipped: statically linked, no -march beyond the default.
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF -DREALCHECK_STATIC=ON >/dev/null
cmake --build "$build" --target realcheck -j 8 >/dev/null
# REALCHECK_BENCH_CHECKER measures another build of the checker instead, e.g. an older one.
checker=${REALCHECK_BENCH_CHECKER:-$build/checks/realcheck}
gcc -O2 -Wall -Wextra -o "$build/make_file" bench/make_file.c
gcc -O2 -static -Wall -Wextra -o "$build/pair_timer" bench/pair_timer.c
gcc -O2 -static -o "$build/empty" bench/empty.c
gcc -O2 -static -Wall -Wextra -o "$build/io_floor" bench/io_floor.c
timer=$build/pair_timer

readonly GiB=$((1 << 30))
readonly MiB_KiB=1024
mkdir -p "$disk_dir"
for dir in "$tmpfs_dir" "$disk_dir"; do
  printf '5\n' >"$dir/input.txt"
  printf '3.5\n' >"$dir/output.txt"
  printf '3.5000001\n' >"$dir/answer.txt"
done
echo "Writing the 1 GiB files..."
"$build/make_file" "$tmpfs_dir/blanks.txt" "3.5" blanks $GiB
"$build/make_file" "$disk_dir/blanks.txt" "3.5" blanks $GiB
"$build/make_file" "$tmpfs_dir/token.txt" "" token $GiB
"$build/make_file" "$tmpfs_dir/big-input.txt" "5 " token $GiB
"$build/make_file" "$tmpfs_dir/big-answer.txt" "3.5 " token $GiB
cat "$disk_dir/blanks.txt" >/dev/null  # into the page cache
cat "$disk_dir/blanks.txt" >/dev/null

in=$tmpfs_dir/input.txt
out=$tmpfs_dir/output.txt
ans=$tmpfs_dir/answer.txt
res=$tmpfs_dir/result.txt

# pair NAME_A NAME_B ROUNDS WARMUP STATUS_A STATUS_B A... -- B...
# Appends "NAME_A NAME_B <pair_timer figures>" to the results.
results=$tmpfs_dir/results.txt
: >"$results"
pair() {
  local name_a=$1 name_b=$2 rounds=$3 warmup=$4 status_a=$5 status_b=$6
  shift 6
  echo "  $name_a vs $name_b ($rounds pairs)..."
  echo "$name_a $name_b $("$timer" "$rounds" "$warmup" "$status_a" "$status_b" -- "$@")" >>"$results"
}

# The result file must say what the run was: a fast run with a wrong verdict proves nothing.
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
expect_result ok "$in" "$out" "$ans"
expect_result ok "$in" "$tmpfs_dir/blanks.txt" "$ans"
expect_result ok "$in" "$disk_dir/blanks.txt" "$ans"
expect_result PE "$in" "$tmpfs_dir/token.txt" "$ans"
expect_result ok "$tmpfs_dir/big-input.txt" "$out" "$tmpfs_dir/big-answer.txt"

echo "Measuring (checker status 0: every run writes its result file)..."
pair typical empty-static "$rounds_small" $warmup_small 0 0 \
  "$checker" "$in" "$out" "$ans" "$res" -- "$build/empty" "$in" "$out" "$ans" "$res"
pair typical io-floor "$rounds_small" $warmup_small 0 0 \
  "$checker" "$in" "$out" "$ans" "$res" -- "$build/io_floor" "$in" "$out" "$ans" "$res"
pair io-floor empty-static "$rounds_small" $warmup_small 0 0 \
  "$build/io_floor" "$in" "$out" "$ans" "$res" -- "$build/empty" "$in" "$out" "$ans" "$res"
pair typical true-dynamic "$rounds_small" $warmup_small 0 0 \
  "$checker" "$in" "$out" "$ans" "$res" -- /bin/true "$in" "$out" "$ans" "$res"
pair typical-disk empty-static "$rounds_small" $warmup_small 0 0 \
  "$checker" "$disk_dir/input.txt" "$disk_dir/output.txt" "$disk_dir/answer.txt" "$disk_dir/result.txt" -- \
  "$build/empty" "$disk_dir/input.txt" "$disk_dir/output.txt" "$disk_dir/answer.txt" "$disk_dir/result.txt"
pair blanks-tmpfs cat-tmpfs "$rounds_large" $warmup_large 0 0 \
  "$checker" "$in" "$tmpfs_dir/blanks.txt" "$ans" "$res" -- /bin/cat "$tmpfs_dir/blanks.txt"
pair blanks-disk cat-disk "$rounds_large" $warmup_large 0 0 \
  "$checker" "$in" "$disk_dir/blanks.txt" "$ans" "$res" -- /bin/cat "$disk_dir/blanks.txt"
pair token-1GiB typical "$rounds_small" $warmup_small 0 0 \
  "$checker" "$in" "$tmpfs_dir/token.txt" "$ans" "$res" -- "$checker" "$in" "$out" "$ans" "$res"
pair in+ans-1GiB typical "$rounds_small" $warmup_small 0 0 \
  "$checker" "$tmpfs_dir/big-input.txt" "$out" "$tmpfs_dir/big-answer.txt" "$res" -- "$checker" "$in" "$out" "$ans" "$res"

# The peak memory once more through /usr/bin/time -v, as a check on wait4's figure.
peak_by_time() {
  /usr/bin/time -v "$checker" "$@" "$res" 2>&1 >/dev/null | awk -F': ' '/Maximum resident set size/ {print $2}'
}
time_v_peaks="typical $(peak_by_time "$in" "$out" "$ans") KiB, blanks $(peak_by_time "$in" "$tmpfs_dir/blanks.txt" "$ans") KiB, token $(peak_by_time "$in" "$tmpfs_dir/token.txt" "$ans") KiB"

echo
echo "Machine: $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2 | sed 's/^ //'), $(nproc) cores, Linux $(uname -r)"
echo "Checker: $checker ($(stat -c %s "$checker") bytes, static); files on $tmpfs_dir (tmpfs) and $disk_dir ($(df -T "$disk_dir" | awk 'NR==2 {print $2}'))"
echo
awk -v gib=$GiB '
  function ms(s) { return sprintf("%.3f", s * 1000) }
  {
    printf "%-14s %10s ms [%s-%s] %5d KiB   %-12s %10s ms [%s-%s] %5d KiB   ratio %s [%s-%s]\n",
      $1, ms($3), ms($4), ms($5), $6, $2, ms($7), ms($8), ms($9), $10, $11, $12, $13
  }' "$results" | column -t -o ' '
echo
echo "(time: median [min-max] over the pairs; KiB: largest peak resident set; ratio: first over second in the same pair, median [min-max])"
echo "/usr/bin/time -v peaks: $time_v_peaks"
echo

status=0
verdict() {  # verdict TEXT HOLDS
  if [ "$2" = 1 ]; then echo "PASS  $1"; else echo "FAIL  $1"; status=1; fi
}
figure() { awk -v name="$1" -v field="$2" '$1 == name {print $field; exit}' "$results"; }

ratio=$(awk '$1 == "typical" && $2 == "empty-static" {print $11}' "$results")
verdict "typical run / empty static C program: $ratio (target <= 1.15)" "$(awk -v r="$ratio" 'BEGIN {print (r <= 1.15)}')"
for where in tmpfs disk; do
  time_ratio=$(figure "blanks-$where" 11)
  seconds=$(figure "blanks-$where" 3)
  cat_seconds=$(figure "blanks-$where" 7)
  line=$(awk -v r="$time_ratio" -v s="$seconds" -v c="$cat_seconds" -v gib=$GiB 'BEGIN {
    printf "%.3f (checker %.2f GB/s, cat %.2f GB/s)", 1 / r, gib / s / 1e9, gib / c / 1e9 }')
  verdict "blank skip on $where, throughput / cat's: $line (target >= 0.8)" \
    "$(awk -v r="$time_ratio" 'BEGIN {print (1 / r >= 0.8)}')"
done
for name in token-1GiB in+ans-1GiB; do
  ratio=$(figure "$name" 11)
  verdict "$name / typical run: $ratio (target <= 1.1)" "$(awk -v r="$ratio" 'BEGIN {print (r <= 1.1)}')"
done
peak=$(awk '$1 != "io-floor" {print $6} $2 == "typical" {print $10}' "$results" | sort -n | tail -1)
verdict "peak resident memory of every checker run: $peak KiB (target <= $((2 * MiB_KiB)) KiB)" \
  "$(awk -v p="$peak" -v limit=$((2 * MiB_KiB)) 'BEGIN {print (p <= limit)}')"
exit $status
