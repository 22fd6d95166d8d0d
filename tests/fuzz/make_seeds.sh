#!/usr/bin/env bash
# Writes the seed corpus of the whole-run fuzz target (see whole_run_fuzz.cc
# for the input's layout) into the directory given: the bundled examples'
# files in the usual run shapes, and a few hostile files.
#
#   tests/fuzz/make_seeds.sh DIR
set -euo pipefail
cd "$(dirname "$0")/../.."
out=${1:?usage: make_seeds.sh DIR}
mkdir -p "$out"

n=0
# seed_files HEADER_HEX OUTPUT_FILE ANSWER_FILE INPUT_FILE: the header's four
# bytes as hex, then the files' bytes as they are.
seed_files() {
  local file
  file=$(printf '%s/seed-%03d' "$out" "$n")
  {
    printf "$(echo "$1" | sed 's/../\\x&/g')"
    cat "$2"
    printf '\xff\x00\xff'
    cat "$3"
    printf '\xff\x00\xff'
    cat "$4"
  } >"$file"
  n=$((n + 1))
}

# seed HEADER_HEX OUTPUT ANSWER INPUT: the same with the files' bytes given.
seed() {
  seed_files "$1" <(printf '%s' "$2") <(printf '%s' "$3") <(printf '%s' "$4")
}

# Three arguments; four; four over an existing result file.
headers=(03000000 04000000 04800000)
# Only the examples laid out for realcheck (input, answer, outputs/) give seeds.
for problem in examples/*/; do
  [ -d "${problem}outputs" ] || continue
  for output in "$problem"outputs/*; do
    for header in "${headers[@]}"; do
      seed_files "$header" "$output" "${problem}answer.txt" "${problem}input.txt"
    done
  done
done

seed 03000000 $'3.5\x1a garbage' '3.5' '5'                        # byte 26 ends the data
seed 03000000 $'1\x1b[2J' '1' '5'                                  # an escape sequence in a token
seed 04000000 $'\x1b]52;c;SGVsbG8=\x07' '1' '5'                    # a clipboard sequence in a token
seed 03000000 "$(printf '7%.0s' {1..255})" "$(printf '7%.0s' {1..255})" '5'   # 255 characters
seed 03000000 "$(printf '7%.0s' {1..256})" '7' '5'                 # 256 characters
seed 03000000 '1e4933' '1' '5'                                     # beyond the extended range
seed 03000000 '6e4931' '-6e4931' '5'                               # a difference that overflows
seed 03000000 '3.5 4' '3.5' '5'                                    # extra output
seed 02000000 '1' '1' '5'                                          # two arguments
seed 05000000 '1' '1' '5'                                          # five arguments
seed 03020000 '1' '1' '5'                                          # missing output file
seed 03040000 '1' '1' '5'                                          # missing answer file
seed 03080000 '1' '1' '5'                                          # read-only input file
seed 04400000 '1' '1' '5'                                          # unwritable result file
seed 04000202 '3.5    ' '3.5' '5'                                  # the output fails to read at offset 2
seed 04000303 '3.5' '3.5' '5'                                      # the answer fails to read at offset 3
seed 03000003 ' 3.5 ' ' 3.5 ' '5'                                  # three bytes a read
echo "$n seeds in $out"
