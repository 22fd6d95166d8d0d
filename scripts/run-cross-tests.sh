#!/usr/bin/env bash
# Cross builds of the checker and every test that runs on the target, each
# from a clean build directory, with the tests run by ctest on an emulator:
#   scripts/run-cross-tests.sh windows   MinGW-w64 build, tests under Wine
#   scripts/run-cross-tests.sh aarch64   AArch64 Linux build, tests under qemu-user
#   scripts/run-cross-tests.sh           both, one after the other
set -euo pipefail
cd "$(dirname "$0")/.."

jobs=$(nproc)
[ "$jobs" -gt 8 ] && jobs=8

configure_and_build() {
  local build_dir=$1 toolchain=$2
  rm -rf "$build_dir"
  cmake -S . -B "$build_dir" -DCMAKE_BUILD_TYPE=Release -DCMAKE_TOOLCHAIN_FILE="$toolchain"
  cmake --build "$build_dir" -j "$jobs"
}

# The Wine prefix is made once, before any test, so that parallel tests do not
# race to create it; no Mono or Gecko installer is offered.
start_wine() {
  export WINEPREFIX=$1 WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
  mkdir -p "$WINEPREFIX"
  # A wineserver that outlives each test saves its start-up on every test.
  wineserver --persistent=60
  trap 'wineserver --kill' EXIT
  wineboot --init < /dev/null
}

windows() {
  scripts/install-packages.sh cmake make g++-mingw-w64-x86-64-posix wine wine64 googletest bsdutils
  local build_dir=build-win
  configure_and_build "$build_dir" cmake/toolchains/mingw-w64-x86_64.cmake
  start_wine "$PWD/$build_dir/wineprefix"
  ctest --test-dir "$build_dir" --output-on-failure -j "$jobs"
}

aarch64() {
  scripts/install-packages.sh cmake make python3 g++-aarch64-linux-gnu qemu-user googletest e2fsprogs
  local build_dir=build-arm
  configure_and_build "$build_dir" cmake/toolchains/aarch64-linux-gnu.cmake
  ctest --test-dir "$build_dir" --output-on-failure -j "$jobs"
}

targets=("$@")
[ ${#targets[@]} -eq 0 ] && targets=(windows aarch64)
for target in "${targets[@]}"; do
  case "$target" in
    windows | aarch64) "$target" ;;
    *)
      echo "unknown target: $target (windows or aarch64)" >&2
      exit 2
      ;;
  esac
done
