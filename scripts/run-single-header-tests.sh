#!/usr/bin/env bash
# The single-header form as judging hosts build it: generates the headers,
# builds every check of the end-to-end table (the standard checks and the
# tests' verdict_code_check, each in every protocol) from its validator
# directory with each host's plain command, by GCC and by Clang, at C++20
# and at C++23, with every warning an error, and runs the table on each
# build next to the CMake-built checks:
#   DOMjudge     g++ -Wall -O2 -std=gnu++20 SOURCE -o run
#   problemtools g++ -g -O2 -std=gnu++23 -static -o BINARY FILES -lrt
#                    -Wl,--whole-archive -lpthread -Wl,--no-whole-archive
# Prints the header's size, each build's time (the 12 programs, in parallel)
# and a program's size.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-packages.sh cmake make g++ clang-14 python3 libgtest-dev e2fsprogs

jobs=$(nproc)
[ "$jobs" -gt 8 ] && jobs=8
build_dir=build/single-header
warnings="-Wextra -Wpedantic -Wconversion -Werror"

rm -rf "$build_dir"
cmake -S . -B "$build_dir" -DCMAKE_BUILD_TYPE=Release > /dev/null
cmake --build "$build_dir" -j "$jobs" --target check_protocol_tests check_protocol_single_header_tests > /dev/null
suites=$build_dir/tests/end_to_end
echo "=== the table on the CMake-built checks"
"$suites/check_protocol_tests" --gtest_brief=1 | tail -n 1

# Clang 14 names C++23 by its draft's name.
standard_flag() {
  local compiler=$1 standard=$2
  if [ "$standard" = 23 ] && ! echo 'int main() {}' | "$compiler" -x c++ -std=gnu++23 -fsyntax-only - 2> /dev/null; then
    echo gnu++2b
  else
    echo "gnu++$standard"
  fi
}

header_size=$(wc -c < "$build_dir/single_header/realcheck_validator.h")
echo "=== realcheck_validator.h: $header_size bytes, $(wc -l < "$build_dir/single_header/realcheck_validator.h") lines"
printf '%-10s %-9s %-13s %11s %18s\n' compiler C++ host "build (s)" "realseqcheck-validator"
failed=0
for compiler in g++ clang++; do
  for standard in 20 23; do
    std=$(standard_flag "$compiler" "$standard")
    for host in domjudge problemtools; do
      case $host in
        domjudge) command="$compiler $warnings -Wall -O2 -std=$std {files} -o {binary}" ;;
        problemtools)
          command="$compiler $warnings -g -O2 -std=$std -static -o {binary} {files} -lrt -Wl,--whole-archive -lpthread -Wl,--no-whole-archive"
          ;;
      esac
      cmake -S . -B "$build_dir" -DREALCHECK_SINGLE_HEADER_COMMAND="$command" > /dev/null
      start=$(date +%s%N)
      if ! cmake --build "$build_dir" -j "$jobs" --target check_protocol_single_header_tests > "$build_dir/variant.log" 2>&1; then
        cat "$build_dir/variant.log"
        echo "FAILED to build with: $command"
        failed=1
        continue
      fi
      milliseconds=$((($(date +%s%N) - start) / 1000000))
      size=$(wc -c < "$build_dir/single_header_programs/realseqcheck-validator")
      printf '%-10s %-9s %-13s %9d.%d %18s\n' "$compiler" "$std" "$host" $((milliseconds / 1000)) \
        $((milliseconds % 1000 / 100)) "$size bytes"
      if ! "$suites/check_protocol_single_header_tests" --gtest_brief=1 > "$build_dir/variant.log" 2>&1; then
        cat "$build_dir/variant.log"
        echo "FAILED: the table on the checks built with: $command"
        failed=1
      fi
    done
  done
done
exit $failed
