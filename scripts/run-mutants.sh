#!/usr/bin/env bash
# Mutation run: applies each small deliberate fault listed in
# scripts/mutants.txt, one at a time, to a scratch copy of the tree, builds
# it incrementally, runs the whole suite and puts the file back. A mutant is
#   killed   when the build fails or some test fails (a test that runs longer
#            than the per-test timeout fails too, so an endless loop counts),
#   survived when every test still passes: a fault nobody would notice,
#   stale    when its text is no longer found exactly once in its file.
# A developer tool, not a gate: run it before calling a behaviour done.
#
#   scripts/run-mutants.sh              every mutant
#   scripts/run-mutants.sh PATTERN      only the mutants whose file or text matches PATTERN (grep -E)
#   scripts/run-mutants.sh --check      only tells which mutants are stale; builds nothing
#
# The list describes its format at its top; a run reads it from the scratch
# copy, so it may be edited meanwhile. The scratch tree and its build are
# kept under build/mutants/ between runs, so later runs build less.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-packages.sh cmake make python3 g++ libgtest-dev e2fsprogs strace

pattern="${1:-}"
check_only=false
if [ "$pattern" = "--check" ]; then check_only=true; pattern=""; fi
list=scripts/mutants.txt
work=build/mutants
source_copy="$work/source"
build="$work/build"
log="$work/log"
jobs="${MUTANT_JOBS:-4}"
test_timeout=60

# --check reads the list and the files of the tree itself; a run works on the
# scratch copy, one run at a time.
root="$source_copy"
if $check_only; then
  root=.
else
  mkdir -p "$work"
  exec 9>"$work/lock"
  if ! flock -n 9; then echo "Another mutation run is using $work" >&2; exit 1; fi
  # A run stopped while a mutant was in place may have left objects built from
  # it behind; the scratch build is then started afresh.
  if [ -e "$work/mutant-in-place" ]; then rm -rf "$build" "$work/mutant-in-place"; fi
  # The copy keeps the files' times, so an unchanged file is not compiled again.
  rm -rf "$source_copy"
  mkdir -p "$source_copy" "$log"
  tar -C . --exclude='./build*' --exclude=./.git -cf - . | tar -C "$source_copy" -xf -
  if ! cmake -S "$source_copy" -B "$build" -DCMAKE_BUILD_TYPE=Release >"$log/configure.txt" ||
     ! cmake --build "$build" -j "$jobs" >"$log/build.txt" 2>&1 ||
     ! ctest --test-dir "$build" -j "$jobs" --timeout "$test_timeout" >"$log/tests.txt" 2>&1; then
    echo "The unmutated tree does not build or pass its tests; see $log" >&2
    exit 1
  fi
fi

# Counts the occurrences of `find` in `text`, literally.
occurrences() {
  local text="$1" find="$2" count=0
  while [[ "$text" == *"$find"* ]]; do
    text="${text#*"$find"}"
    count=$((count + 1))
  done
  echo "$count"
}

killed=0 survived=0 stale=0 number=0
survivors=() stale_ones=()

# Applies one mutant, judges it and restores the file.
run_mutant() {
  local file="$1" find="$2" replace="$3"
  local label="#$number $file: '${find//$'\n'/ | }' -> '${replace//$'\n'/ | }'"
  local target="$root/$file"
  if [ ! -f "$target" ]; then
    stale=$((stale + 1)); stale_ones+=("$label (no such file)"); echo "stale     $label"; return
  fi
  local original
  original="$(cat "$target"; printf x)"
  original="${original%x}"
  local count
  count="$(occurrences "$original" "$find")"
  if [ "$count" -ne 1 ]; then
    stale=$((stale + 1)); stale_ones+=("$label (found $count times)"); echo "stale     $label"; return
  fi
  if $check_only; then echo "found     $label"; return; fi
  touch "$work/mutant-in-place"
  printf '%s' "${original/"$find"/"$replace"}" >"$target"
  local verdict=survived how=""
  if ! cmake --build "$build" -j "$jobs" >"$log/mutant-$number-build.txt" 2>&1; then
    verdict=killed how=" (does not build)"
  # One failing test kills the mutant: stopping there spares the rest of the
  # suite, which a mutant that loops would otherwise make wait out one
  # timeout per test.
  elif ! ctest --test-dir "$build" -j "$jobs" --timeout "$test_timeout" --stop-on-failure \
         >"$log/mutant-$number-tests.txt" 2>&1; then
    verdict=killed
  fi
  # Written back with a new time, so the next build compiles the file again.
  printf '%s' "$original" >"$target"
  if [ "$verdict" = killed ]; then
    killed=$((killed + 1)); echo "killed    $label$how"
  else
    survived=$((survived + 1)); survivors+=("$label"); echo "SURVIVED  $label"
  fi
}

# Reads the list: a "file: PATH" line names the file for the entries after
# it; an entry is a "- TEXT" line (the exact text) and a "+ TEXT" line (its
# replacement), each continued on further lines by "| TEXT" (a line break and
# TEXT). "#" lines and empty lines are comments.
file="" find="" replace="" part=none
flush_entry() {
  [ "$part" = replace ] || return 0
  part=none
  number=$((number + 1))
  if [ -n "$pattern" ] && ! printf '%s\n%s\n' "$file" "$find" | grep -Eq -- "$pattern"; then return 0; fi
  run_mutant "$file" "$find" "$replace" </dev/null
}
while IFS= read -r line || [ -n "$line" ]; do
  case "$line" in
    '#'* | '') continue ;;
    'file: '*) flush_entry; file="${line#file: }" ;;
    '- '*) flush_entry; find="${line#- }"; part=find ;;
    '+ '* | '+')
      if [ "$part" != find ]; then echo "$list: a '+' line without its '-' line: $line" >&2; exit 1; fi
      replace="${line#+}"; replace="${replace# }"; part=replace ;;
    '| '* | '|')
      continuation="${line#|}"; continuation="${continuation# }"
      case "$part" in
        find) find+=$'\n'"$continuation" ;;
        replace) replace+=$'\n'"$continuation" ;;
        *) echo "$list: a '|' line outside an entry: $line" >&2; exit 1 ;;
      esac ;;
    *) echo "$list: unreadable line: $line" >&2; exit 1 ;;
  esac
done <"$root/$list"
flush_entry

# Leaves the scratch build matching the tree again.
if ! $check_only && cmake --build "$build" -j "$jobs" >"$log/build.txt" 2>&1; then rm -f "$work/mutant-in-place"; fi

echo
echo "killed $killed, survived $survived, stale $stale (logs in $log)"
for label in "${survivors[@]}"; do echo "  survived: $label"; done
for label in "${stale_ones[@]}"; do echo "  stale:    $label"; done
