#!/usr/bin/env bash
# Installs realcheck into a temporary prefix, builds this input validator
# against the installed package as a jury would, and runs its tests
# (run-tests.sh).
set -euo pipefail
example=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$example/../.." && pwd)

"$root/scripts/install-packages.sh" cmake make g++

jobs=${JOBS:-$(nproc)}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

echo "=== install realcheck into $work/prefix"
cmake -S "$root" -B "$work/build" -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF > /dev/null
cmake --build "$work/build" -j "$jobs" > /dev/null
cmake --install "$work/build" --prefix "$work/prefix" > /dev/null

echo "=== build the input validator"
cmake -S "$example" -B "$work/validator" -DCMAKE_BUILD_TYPE=Release -DCMAKE_PREFIX_PATH="$work/prefix" > /dev/null
cmake --build "$work/validator" -j "$jobs" > /dev/null

echo "=== its tests"
"$example/run-tests.sh" "$work/validator/distinct_validator"
