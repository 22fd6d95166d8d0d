#!/usr/bin/env bash
# The release build under the flags that distributions and compilers pass by
# default, one clean build directory per flag set. For each set it
#   1. configures the release and prints which runtime the shipped checks
#      got (the project's own Linux runtime or the C library), from the
#      configure message and from the built checker, and fails when that is
#      not the runtime the set is meant to get;
#   2. builds the checks and the end-to-end suites, which must compile
#      without a warning, and runs the suites;
#   3. installs the build and builds a jury's check against the installed
#      package under every flag set (realcheck_add_check: both protocols, over
#      the C library as every check built with the package is), and runs it on
#      examples/custom-check's tests.
#
#   scripts/run-flag-builds.sh                      every flag set
#   scripts/run-flag-builds.sh SET...               these only
#   scripts/run-flag-builds.sh --all-tests [SET...] every target built and
#                                                   every test run in step 2
# (With --all-tests the clang-lto set fails: Clang 14 stops with an LLVM error,
# "Type mismatch in constant table", when it links framework_tests.)
#
# The sets:
#   debian            dpkg-buildflags with DEB_BUILD_MAINT_OPTIONS=hardening=+all,
#                     CPPFLAGS added to CFLAGS and CXXFLAGS as debhelper does for CMake
#   ubuntu            Ubuntu's compiler defaults: _FORTIFY_SOURCE=3, the strong stack
#                     protector, stack clash and control-flow protection, PIE
#   fedora            Fedora's optimisation flags with link-time optimisation, a
#                     fortify level and the C++ library's assertions given through -Wp
#   clang-static-pie  Clang 14 linking static position-independent executables
#   arch              Arch Linux's makepkg flags: link-time optimisation whose
#                     objects hold only GCC's intermediate code, exceptions on,
#                     no PLT, packed relative relocations
#   clang-lto         Clang 14 with link-time optimisation
# All but clang-static-pie get the own runtime: its start relocates nothing,
# so the probe falls back to the C library there.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-packages.sh cmake make g++ clang-14 dpkg-dev libgtest-dev e2fsprogs strace binutils

all_sets=(debian ubuntu fedora clang-static-pie arch clang-lto)
all_tests=false
if [ "${1:-}" = "--all-tests" ]; then all_tests=true; shift; fi
sets=("$@")
[ ${#sets[@]} -eq 0 ] && sets=("${all_sets[@]}")
jobs=$(nproc)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
suites=(end_to_end_tests hostile_input_tests judge_environment_tests check_protocol_tests input_validator_tests)
checks=(realcheck tokencheck realseqcheck defaultcheck)

# use_flags SET: exports the set's compilers and flags.
use_flags() {
  unset CPPFLAGS
  export CC=gcc CXX=g++ LDFLAGS=""
  case "$1" in
    debian)
      eval "$(DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --export=sh)"
      export CFLAGS="$CFLAGS $CPPFLAGS" CXXFLAGS="$CXXFLAGS $CPPFLAGS"
      unset CPPFLAGS
      ;;
    ubuntu)
      export CFLAGS="-D_FORTIFY_SOURCE=3 -fstack-protector-strong -fstack-clash-protection -fcf-protection -fPIE"
      export CXXFLAGS="$CFLAGS" LDFLAGS="-pie"
      ;;
    fedora)
      export CFLAGS="-O2 -flto=auto -ffat-lto-objects -Wp,-D_FORTIFY_SOURCE=3 -Wp,-D_GLIBCXX_ASSERTIONS \
-fstack-protector-strong -fstack-clash-protection -fcf-protection"
      export CXXFLAGS="$CFLAGS" LDFLAGS="-Wl,-z,relro -Wl,--as-needed -Wl,-z,now"
      ;;
    clang-static-pie)
      export CC=clang-14 CXX=clang++-14 CFLAGS="-fPIE" CXXFLAGS="-fPIE" LDFLAGS="-static-pie"
      ;;
    arch)
      export CFLAGS="-march=x86-64 -mtune=generic -O2 -pipe -fno-plt -fexceptions -Wp,-D_FORTIFY_SOURCE=3 \
-Wformat -Werror=format-security -fstack-clash-protection -fcf-protection -fno-omit-frame-pointer \
-mno-omit-leaf-frame-pointer -flto=auto"
      export CXXFLAGS="$CFLAGS -Wp,-D_GLIBCXX_ASSERTIONS"
      export LDFLAGS="-Wl,-O1 -Wl,--sort-common -Wl,--as-needed -Wl,-z,relro -Wl,-z,now -Wl,-z,pack-relative-relocs \
-flto=auto"
      ;;
    clang-lto)
      export CC=clang-14 CXX=clang++-14 CFLAGS="-flto" CXXFLAGS="-flto" LDFLAGS="-flto"
      ;;
    *)
      echo "unknown flag set: $1 (${all_sets[*]})" >&2
      exit 2
      ;;
  esac
}

# The runtime the set's release build is meant to get.
expected_runtime() {
  case "$1" in
    clang-static-pie) echo "C library" ;;
    *) echo "own Linux runtime" ;;
  esac
}

# The runtime a built program is linked over, from its symbols.
# (grep reads all of nm's output: with -q, nm could die of a closed pipe.)
runtime_of() {
  if nm "$1" 2>/dev/null | grep ' RealcheckRuntimeStart$' >/dev/null; then echo "own Linux runtime"; else echo "C library"; fi
}

# The verdict the output validator gives where the judge protocol ends with
# `status`: 42 accepted (a partial score too), 43 wrong answer or presentation error.
validator_status_for() {
  case "$1" in
    0) echo 42 ;;
    1 | 2) echo 43 ;;
    *) echo 42 ;;
  esac
}

# jury_check PREFIX SET: a jury's check built with the package installed in
# PREFIX under the set's flags, then run in both protocols on the example's tests.
jury_check() {
  local prefix=$1 set=$2 project build example=$PWD/examples/custom-check
  project=$(mktemp -d "$work/jury.XXXXXX")
  build=$project/build
  cat >"$project/CMakeLists.txt" <<EOF
cmake_minimum_required(VERSION 3.25)
project(jury_check LANGUAGES CXX)
find_package(realcheck CONFIG REQUIRED)
realcheck_add_check(count_check $example/count_check.cc)
EOF
  (
    use_flags "$set"
    cmake -S "$project" -B "$build" -DCMAKE_BUILD_TYPE=Release -DCMAKE_PREFIX_PATH="$prefix" >"$project/log" 2>&1 &&
      cmake --build "$build" -j 2 >>"$project/log" 2>&1
  ) || {
    cat "$project/log"
    echo "a jury's check does not build under the $set flags"
    return 1
  }
  "$example/run-tests.sh" "$build/count_check" >"$project/log" || { cat "$project/log"; return 1; }
  local test status expected_status feedback
  for test in "$example"/tests/*/; do
    expected_status=$(validator_status_for "$(sed -n 's/^exit status: //p' "$test/expected.txt")")
    feedback=$(mktemp -d "$project/feedback.XXXXXX")
    status=0
    "$build/count_check-validator" "$test/input.txt" "$test/answer.txt" "$feedback/" <"$test/output.txt" || status=$?
    if [ "$status" != "$expected_status" ]; then
      echo "count_check-validator under the $set flags: exit status $status on $test, not $expected_status"
      return 1
    fi
  done
  # The installed package has no runtime of its own: a jury's check is always linked over the C library.
  if [ "$(runtime_of "$build/count_check")" != "C library" ]; then
    echo "a jury's check under the $set flags is not linked over the C library"
    return 1
  fi
  echo "    a jury's check under the $set flags builds and passes the tests in both protocols"
}

summary=()
failed=0
# flag_build SET: steps 1 to 3 for one set; prints its own failure.
flag_build() {
  local set=$1 build=$work/$1 prefix=$work/$1-prefix message got expected
  expected=$(expected_runtime "$set")
  echo "=== $set"
  (
    use_flags "$set"
    echo "    CC=$CC CXX=$CXX"
    echo "    CFLAGS=$CFLAGS"
    echo "    CXXFLAGS=$CXXFLAGS"
    echo "    LDFLAGS=$LDFLAGS"
    cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release >"$work/$set-configure.txt" 2>&1
  ) || { cat "$work/$set-configure.txt"; echo "the $set release does not configure"; return 1; }
  message=$(grep "The checker over the project's own Linux runtime" "$work/$set-configure.txt")
  echo "    configure: ${message#-- }"
  # What the suites run and everything the install takes.
  local targets=(--target realcheck_installed "${suites[@]}")
  $all_tests && targets=()
  if ! cmake --build "$build" -j "$jobs" "${targets[@]}" >"$work/$set-build.txt" 2>&1; then
    grep -E "error|undefined" "$work/$set-build.txt" | head -40
    echo "the $set release does not build"
    return 1
  fi
  # The compiler's warnings on the sources; a linker's warnings about the C
  # library's static link (the test executables') are not the sources'.
  if grep -E '\.(c|cc|h):[0-9]+(:[0-9]+)?: warning:' "$work/$set-build.txt"; then
    echo "the $set release builds with warnings"
    return 1
  fi
  got=$(runtime_of "$build/checks/realcheck")
  echo "    the checks are linked over the $got"
  summary+=("$set: $got")
  if [ "$got" != "$expected" ]; then
    echo "the $set release should be linked over the $expected"
    return 1
  fi
  case "$message" in
    *": ON"*) [ "$got" = "own Linux runtime" ] ;;
    *) [ "$got" = "C library" ] ;;
  esac || { echo "the configure message does not match the built checker"; return 1; }
  if $all_tests; then
    ctest --test-dir "$build" -j "$jobs" >"$work/$set-ctest.txt" 2>&1 || {
      cat "$work/$set-ctest.txt"
      echo "the tests fail in the $set release"
      return 1
    }
    echo "    every test: $(grep 'tests passed' "$work/$set-ctest.txt")"
  fi
  local suite
  for suite in "${suites[@]}"; do
    (cd "$build/tests/end_to_end" && "./$suite" >"$work/$set-$suite.txt" 2>&1) || {
      cat "$work/$set-$suite.txt"
      echo "$suite fails in the $set release"
      return 1
    }
    echo "    $suite: $(grep -E '^\[  PASSED  \]' "$work/$set-$suite.txt")"
  done
  cmake --install "$build" --prefix "$prefix" >"$work/$set-install.txt" 2>&1 || {
    cat "$work/$set-install.txt"
    echo "the $set release does not install"
    return 1
  }
  # The jury's checks are small: all of them at once, each reported in turn.
  local jury_set jury_failed=0
  local -A jury_run
  for jury_set in "${all_sets[@]}"; do
    jury_check "$prefix" "$jury_set" >"$work/$set-jury-$jury_set.txt" 2>&1 &
    jury_run[$jury_set]=$!
  done
  for jury_set in "${all_sets[@]}"; do
    wait "${jury_run[$jury_set]}" || jury_failed=1
    cat "$work/$set-jury-$jury_set.txt"
  done
  return "$jury_failed"
}

for set in "${sets[@]}"; do
  start=$SECONDS
  if ! flag_build "$set"; then
    failed=1
    summary+=("$set: FAILED")
  fi
  echo "=== $set: $((SECONDS - start)) s"
done
echo
echo "Runtime of each release build:"
for line in "${summary[@]}"; do echo "  $line"; done
exit "$failed"
