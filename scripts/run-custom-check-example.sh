#!/usr/bin/env bash
# Installs the framework into a temporary prefix and builds the out-of-tree
# example check (examples/custom-check) against the installed package twice,
# once with CMake's find_package and once with pkg-config, running the
# example's own tests on each build.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-packages.sh cmake make g++ pkg-config file

jobs=${JOBS:-$(nproc)}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
prefix=$work/prefix
example=examples/custom-check

echo "=== install into $prefix"
cmake -S . -B "$work/build" -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF > /dev/null
cmake --build "$work/build" -j "$jobs" > /dev/null
cmake --install "$work/build" --prefix "$prefix" > /dev/null

# A check links statically by default: the executable needs no shared library.
expect_static() {
  if ! file "$1" | grep -q "statically linked"; then
    echo "not statically linked: $(file "$1")"
    exit 1
  fi
}

echo "=== the example built with CMake (find_package)"
cmake -S "$example" -B "$work/cmake-build" -DCMAKE_BUILD_TYPE=Release -DCMAKE_PREFIX_PATH="$prefix" > /dev/null
cmake --build "$work/cmake-build" -j "$jobs" > /dev/null
expect_static "$work/cmake-build/count_check"
"$example/run-tests.sh" "$work/cmake-build/count_check"

echo "=== the example built with pkg-config"
pc_dir=$(dirname "$(find "$prefix" -name realcheck.pc)")
# shellcheck disable=SC2046  # the flags are words
c++ -O2 -Wall -Wextra -Wpedantic -Wconversion $(PKG_CONFIG_PATH=$pc_dir pkg-config --cflags realcheck) \
  -o "$work/count_check" "$example/count_check.cc" $(PKG_CONFIG_PATH=$pc_dir pkg-config --libs realcheck)
expect_static "$work/count_check"
"$example/run-tests.sh" "$work/count_check"
