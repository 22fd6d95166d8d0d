#!/usr/bin/env bash
# The output validator reading its output through a pipe: a number and then
# 1 GiB of blanks, as a contestant's program that pads its answer would send,
# against the same bytes piped into `cat > /dev/null`, the pipe's own floor.
# The blanks come from a file in /dev/shm, so the writer costs the same in
# both runs. Prints the median of ROUNDS runs (default 5) of each and the
# validator's throughput; the verdict must be accepted (exit status 42).
#
#   bench/validator_pipe.sh [ROUNDS]
set -euo pipefail
cd "$(dirname "$0")/.."

rounds=${1:-5}
scripts/install-packages.sh cmake make python3 g++ coreutils

build_dir=build/bench-validator
cmake -S . -B "$build_dir" -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF > /dev/null
cmake --build "$build_dir" -j "$(nproc)" --target realcheck-validator > /dev/null
validator=$build_dir/checks/realcheck-validator

work=$(mktemp -d /dev/shm/validator_pipe.XXXXXX)
trap 'rm -rf "$work"' EXIT
mkdir "$work/feedback"
printf '3.5\n' > "$work/answer.txt"
: > "$work/input.txt"
{ printf '3.5'; head -c 1073741824 /dev/zero | tr '\0' ' '; } > "$work/output.txt"

# Seconds of one run of the shell command $1, with nanosecond clocks.
seconds_of() {
  local start end
  start=$(date +%s%N)
  eval "$1"
  end=$(date +%s%N)
  echo "$(( (end - start) / 1000000 ))"
}

median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

run_validator() {
  local status=0
  cat "$work/output.txt" | "$validator" "$work/input.txt" "$work/answer.txt" "$work/feedback/" || status=$?
  if [ "$status" -ne 42 ]; then
    echo "unexpected exit status $status" >&2
    exit 1
  fi
}

floor_ms=$(for _ in $(seq "$rounds"); do seconds_of 'cat "$work/output.txt" | cat > /dev/null'; done | median)
validator_ms=$(for _ in $(seq "$rounds"); do seconds_of run_validator; done | median)

echo "1 GiB of blanks through a pipe, median of $rounds runs:"
echo "  cat | cat > /dev/null      ${floor_ms} ms"
echo "  cat | realcheck-validator  ${validator_ms} ms  ($(( 1024 * 1000 / (validator_ms > 0 ? validator_ms : 1) )) MiB/s)"
