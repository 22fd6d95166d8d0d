#!/usr/bin/env bash
# What the order of the result file's rewrite costs, on the build directory's
# disk (ext4 here) and on tmpfs: bench/write_order.c rewrites one file per
# order again and again, the orders taking turns, and prints each order's
# median time and its median ratio to the earlier order (write, then cut).
#
#   bench/write_order.sh [ROUNDS] [PAUSE_MS]
#
# ROUNDS (default 3001) rewrites per order and kind of earlier contents;
# PAUSE_MS (default 0) milliseconds between writing the earlier contents and
# the timed rewrite (see write_order.c). The checker uses
# cut-if-longer: a report written over earlier contents that are as long or
# shorter replaces them in one write; only longer ones are cut first.
set -euo pipefail
cd "$(dirname "$0")/.."

rounds=${1:-3001}
pause=${2:-0}
scripts/install-packages.sh cmake make gcc libc6-dev coreutils

build=build-bench
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF -DREALCHECK_BENCH=ON >/dev/null
cmake --build "$build" --target write_order >/dev/null
program=$build/bench/write_order

disk_dir=$(mktemp -d "$PWD/$build/write-order.XXXXXX")
tmpfs_dir=$(mktemp -d /dev/shm/write-order.XXXXXX)
trap 'rm -rf "$disk_dir" "$tmpfs_dir"' EXIT

echo "Machine: $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2 | sed 's/^ //'), Linux $(uname -r);" \
  "load average $(cut -d' ' -f1-3 /proc/loadavg); $rounds rewrites per order and kind, $pause ms between"
echo
echo "| file system | earlier reports | order | median µs | ratio to write-cut |"
echo "|---|---|---|---|---|"
for dir in "$disk_dir" "$tmpfs_dir"; do
  fs=$(df -T "$dir" | awk 'NR==2 {print $2}')
  "$program" "$dir" "$rounds" "$pause" | while read -r pattern order micros ratio; do
    echo "| $fs | $pattern | $order | $micros | $ratio |"
  done
done
