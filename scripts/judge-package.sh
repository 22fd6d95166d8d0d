#!/usr/bin/env bash
# Judges a problem package as a judging system that uses the problem package
# format does, with nothing of realcheck installed:
#
#   scripts/judge-package.sh BUILD_DIR PACKAGE_DIR
#
# BUILD_DIR is a built realcheck tree (its bin/realcheck-validator-dir and
# single_header/); scripts/run-examples.sh makes one and calls this for every
# package in examples/packages/. The package is copied to a scratch
# directory, and there:
#
# 1. Every validator directory (input_validators/*/, output_validators/*/,
#    or the 2025-09 layout's output_validator/) must hold one .cc in the
#    single-source form: realcheck-validator-dir writes the directory again
#    from it (the header from this tree), which must leave the .cc as it is
#    (a standard check's must be the tree's own). Then it is built by
#    DOMjudge's command, `g++ -Wall -O2 -std=gnu++20 SOURCE -o run`, which
#    must print no warning, or by its `build` script when it has one.
# 2. Every .in of data/ must be valid for every input validator (exit 42).
# 3. The output validator must accept every sample .ans as an output, as
#    problemtools' verifyproblem checks, and every .ans with the switches
#    case_sensitive and space_change_sensitive before the problem's flags,
#    as BAPCtools checks them (neither for interactive or multi-pass
#    problems, whose answer is no output). BAPCtools passes the two switches
#    to every output validator; the second check runs where the validator's
#    source declares both (defaultcheck, or a check of the jury's that
#    declares them), since a check that takes neither refuses them as a
#    checker error, which BAPCtools would report as a crash.
# 4. Every submission (C++ compiled with g++, Python 3 run with python3) runs
#    on every test case under the time limit (TIME_LIMIT seconds, 1 by
#    default): an ordinary problem with the output validator on its output
#    (a fresh feedback directory, the output on standard input), an
#    interactive one connected both ways to the validator through the tests'
#    two-way harness, a multi-pass one pass after pass. Its verdicts must be
#    what its directory promises:
#      accepted             every case accepted (in a scoring problem with the best score)
#      partially_accepted   every case accepted, with a lower score than the accepted ones
#      wrong_answer         some case rejected, none over the time limit or crashed
#      time_limit_exceeded  some case over the time limit, none crashed
#      run_time_error       some case crashed
#    and no case may be a judge error (a validator's exit status other than
#    42 and 43, or an accepted case of a scoring problem without score.txt).
#
# Prints what it does and every verdict; exits with 1 on any mismatch.
set -euo pipefail

if [ $# -ne 2 ]; then
  echo "usage: $0 BUILD_DIR PACKAGE_DIR" >&2
  exit 2
fi
build_dir=$(cd "$1" && pwd)
package_source=$(cd "$2" && pwd)
root=$(cd "$(dirname "$0")/.." && pwd)
validator_dir_command=$build_dir/bin/realcheck-validator-dir
time_limit=${TIME_LIMIT:-1}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
package=$work/$(basename "$package_source")
cp -R "$package_source" "$package"

failures=0
fail() {
  echo "MISMATCH: $*"
  failures=$((failures + 1))
}

# problem.yaml's value of KEY, unquoted ("" when it has none). The packages
# here keep every value they use on one line.
yaml_value() {
  sed -n "s/^$1:[[:space:]]*//p" "$package/problem.yaml" | sed -e 's/[[:space:]]*$//' -e 's/^"\(.*\)"$/\1/' \
    -e "s/^'\(.*\)'\$/\1/" | head -n 1
}
# The same for a key of the limits: map.
limits_value() {
  sed -n "/^limits:/,/^[^[:space:]]/s/^[[:space:]][[:space:]]*$1:[[:space:]]*//p" "$package/problem.yaml" | head -n 1
}

type=$(yaml_value type)
validation=$(yaml_value validation)
interactive=0 scoring=0 passes=1
case " $type $validation " in *" interactive "*) interactive=1 ;; esac
case " $type $validation " in *" scoring "* | *" score "*) scoring=1 ;; esac
case " $type " in *" multi-pass "*) passes=$(limits_value validation_passes); passes=${passes:-2} ;; esac
# Legacy validator_flags; the 2025-09 layout's output_validator_args.
read -r -a validator_flags <<< "$(yaml_value validator_flags) $(yaml_value output_validator_args)"
if find "$package/data" -name testdata.yaml | grep -q .; then
  fail "a testdata.yaml, whose flags and grading this script does not follow"
fi

echo "=== $(basename "$package_source"): ${type:-pass-fail}${validation:+, validation: $validation}${validator_flags[*]:+, flags: ${validator_flags[*]}}"

# The validator directories, each with the protocol its .cc is built for.
validator_directories=()
for directory in "$package"/input_validators/*/ "$package"/output_validators/*/ "$package"/output_validator/; do
  [ -d "$directory" ] && validator_directories+=("${directory%/}")
done
output_validators=()
input_validators=()
declare -A takes_strict_switches=()

# prepare_validator DIR: writes the directory again from its .cc and builds it.
prepare_validator() {
  local directory=$1 name sources source protocol standard
  name=${directory#"$package/"}
  if [ -x "$directory/build" ]; then
    (cd "$directory" && ./build) > "$work/build.log" 2>&1 || { cat "$work/build.log"; fail "$name: build failed"; return; }
    [ -x "$directory/run" ] || { fail "$name: build left no executable run"; return; }
    echo "$name: built by its build script"
    return
  fi
  sources=("$directory"/*.cc)
  if [ ${#sources[@]} -ne 1 ] || [ ! -f "${sources[0]}" ]; then
    fail "$name: not one .cc (a judging host builds the first source it finds, or all of them)"
    return
  fi
  source=${sources[0]}
  protocol=$(sed -n 's/^#include "realcheck_\([a-z_]*\)\.h"$/\1/p' "$source")
  if [ -z "$protocol" ] || [ "$(wc -l <<< "$protocol")" -ne 1 ]; then
    fail "$name: $(basename "$source") is not in the single-source form (one #include \"realcheck_PROTOCOL.h\")"
    return
  fi
  cp "$source" "$work/committed.cc"
  # A standard check is the one of this tree's whose file name the .cc has.
  standard=""
  for candidate in "$build_dir/single_header/$protocol"/*/"$(basename "$source")"; do
    if [ -f "$candidate" ]; then
      standard=${candidate#"$build_dir/single_header/$protocol/"}
      break
    fi
  done
  if [ -n "$standard" ]; then
    "$validator_dir_command" "${standard%%/*}" "$protocol" "$directory" > /dev/null
    cmp -s "$work/committed.cc" "$source" ||
      fail "$name: $(basename "$source") is not the standard check ${standard%%/*} of this tree:" \
           "refresh it with realcheck-validator-dir ${standard%%/*} $protocol $name"
  else
    "$validator_dir_command" "$source" "$protocol" "$directory" > /dev/null
    cmp -s "$work/committed.cc" "$source" ||
      fail "$name: $(basename "$source") is not as realcheck-validator-dir writes it:" \
           "write it with realcheck-validator-dir YOUR_CHECK.cc $protocol $name"
  fi
  if grep -q '"case_sensitive"' "$source" && grep -q '"space_change_sensitive"' "$source"; then
    takes_strict_switches[$directory/run]=1
  fi
  if ! (cd "$directory" && g++ -Wall -O2 -std=gnu++20 "$(basename "$source")" -o run) > "$work/build.log" 2>&1; then
    cat "$work/build.log"
    fail "$name: does not compile by DOMjudge's command"
    return
  fi
  if [ -s "$work/build.log" ]; then
    cat "$work/build.log"
    fail "$name: warnings from DOMjudge's command"
  fi
  echo "$name: $(basename "$source") over realcheck_$protocol.h, built by g++ -Wall -O2 -std=gnu++20"
}

for directory in "${validator_directories[@]}"; do
  prepare_validator "$directory"
  case $directory in
    "$package"/input_validators/*) input_validators+=("$directory/run") ;;
    *) output_validators+=("$directory/run") ;;
  esac
done
[ ${#input_validators[@]} -gt 0 ] || fail "no input validator"
if [ ${#output_validators[@]} -ne 1 ]; then
  fail "${#output_validators[@]} output validators; these packages have one each"
  exit 1
fi
validator=${output_validators[0]}
[ -x "$validator" ] || exit 1

# The test cases in the order judging systems use them: sample, then secret,
# each in lexicographic order of its path.
cases=()
while IFS= read -r input; do cases+=("$input"); done < <(
  for group in sample secret; do
    [ -d "$package/data/$group" ] && find "$package/data/$group" -name '*.in' | LC_ALL=C sort
  done)
[ ${#cases[@]} -gt 0 ] || fail "no test case"
case_name() { local name=${1#"$package/data/"}; echo "${name%.in}"; }

echo "--- input validators on every test case"
for input in "${cases[@]}"; do
  for program in "${input_validators[@]}"; do
    status=0
    "$program" < "$input" > "$work/validation.txt" 2>&1 || status=$?
    if [ "$status" != 42 ]; then
      fail "$(case_name "$input") is invalid for ${program#"$package/"} (exit status $status): $(cat "$work/validation.txt")"
    fi
  done
done
echo "${#cases[@]} test cases valid for ${#input_validators[@]} input validator(s)"

# feedback_text DIR: the judges' message on one line, and the score.
feedback_text() {
  local text=""
  [ -f "$1/score.txt" ] && text=" score $(cat "$1/score.txt")"
  [ -s "$1/judgemessage.txt" ] && text+=" — $(tr '\n' ' ' < "$1/judgemessage.txt" | sed 's/ *$//')"
  echo "$text"
}

# judged STATUS FEEDBACK_DIR: AC, WA or JE from the validator's exit status.
judged() {
  case $1 in
    42) if [ "$scoring" = 1 ] && [ ! -f "$2/score.txt" ]; then echo JE; else echo AC; fi ;;
    43) echo WA ;;
    *) echo JE ;;
  esac
}

if [ "$interactive" = 0 ] && [ "$passes" = 1 ]; then
  echo "--- the output validator on every sample answer as an output"
  for input in "${cases[@]}"; do
    case $input in "$package/data/sample/"*) ;; *) continue ;; esac
    feedback=$(mktemp -d "$work/feedback.XXXXXX")
    status=0
    # The answer both as the answer and as the output: read twice, never written.
    # shellcheck disable=SC2094
    "$validator" "$input" "${input%.in}.ans" "$feedback/" "${validator_flags[@]}" < "${input%.in}.ans" || status=$?
    verdict=$(judged "$status" "$feedback")
    echo "$(case_name "$input").ans: $verdict$(feedback_text "$feedback")"
    [ "$verdict" = AC ] || fail "the sample answer $(case_name "$input").ans is not accepted as an output"
  done

  echo "--- the output validator on every answer as an output, after case_sensitive space_change_sensitive"
  if [ -z "${takes_strict_switches[$validator]:-}" ]; then
    echo "not run: the validator does not take both switches (BAPCtools would report its refusal: ans_is_output: false there)"
  else
    accepted=0
    for input in "${cases[@]}"; do
      feedback=$(mktemp -d "$work/feedback.XXXXXX")
      status=0
      # shellcheck disable=SC2094
      "$validator" "$input" "${input%.in}.ans" "$feedback/" case_sensitive space_change_sensitive \
        "${validator_flags[@]}" < "${input%.in}.ans" || status=$?
      verdict=$(judged "$status" "$feedback")
      if [ "$verdict" = AC ]; then accepted=$((accepted + 1))
      else fail "the answer $(case_name "$input").ans is not accepted as BAPCtools checks it:$(feedback_text "$feedback")"
      fi
    done
    echo "$accepted of ${#cases[@]} answers accepted"
  fi
fi

# run_submission COMMAND... on the case in $input: sets verdict, score and
# detail. The submission's exit status 124 is timeout's: the time limit.
run_case() {
  local feedback status submission_status run_input pass
  feedback=$(mktemp -d "$work/feedback.XXXXXX")
  score="" detail=""
  if [ "$interactive" = 1 ]; then
    "$work/interaction_run" "$((time_limit * 1000))" "$validator" "$input" "${input%.in}.ans" "$feedback/" \
      "${validator_flags[@]}" -- "$@" > "$work/interaction.txt"
    local line
    line=$(head -n 1 "$work/interaction.txt")
    status=$(sed -n 's/.*interactor=\(-\?[0-9]*\).*/\1/p' <<< "$line")
    submission_status=$(sed -n 's/.*submission=\(-\?[0-9]*\).*/\1/p' <<< "$line")
    if [ "$status" != 42 ] && [ "$status" != 43 ]; then
      verdict=JE; detail=" (validator exit status $status) $(tail -n +2 "$work/interaction.txt" | tr '\n' ' ')"
    elif [[ $line == *timed_out=1* ]]; then verdict=TLE
    elif [ "$status" = 43 ]; then verdict=WA
    elif [ "$submission_status" != 0 ]; then verdict=RTE
    else verdict=$(judged "$status" "$feedback")
    fi
  else
    run_input=$input
    for pass in $(seq "$passes"); do
      submission_status=0
      timeout -k 1 "$time_limit" "$@" < "$run_input" > "$work/output.txt" 2> /dev/null || submission_status=$?
      if [ "$submission_status" = 124 ] || [ "$submission_status" = 137 ]; then verdict=TLE; break; fi
      if [ "$submission_status" != 0 ]; then verdict=RTE; detail=" (exit status $submission_status)"; break; fi
      status=0
      "$validator" "$run_input" "${input%.in}.ans" "$feedback/" "${validator_flags[@]}" < "$work/output.txt" ||
        status=$?
      verdict=$(judged "$status" "$feedback")
      [ "$verdict" = JE ] && detail=" (validator exit status $status)"
      if [ "$verdict" != AC ] || [ ! -f "$feedback/nextpass.in" ]; then break; fi
      if [ "$pass" = "$passes" ]; then verdict=JE; detail=" (nextpass.in after the last pass)"; break; fi
      mv "$feedback/nextpass.in" "$work/pass.in"
      run_input=$work/pass.in
    done
    [ "$passes" -gt 1 ] && detail+=" after $pass pass(es)"
  fi
  [ "$verdict" = AC ] && [ -f "$feedback/score.txt" ] && score=$(cat "$feedback/score.txt")
  detail+=$(feedback_text "$feedback")
}

if [ "$interactive" = 1 ] && [ ! -x "$work/interaction_run" ]; then
  g++ -O2 -std=c++20 -Wall -Wextra -I"$root" -o "$work/interaction_run" "$root/tests/support/interaction_main.cc" \
    "$root/tests/support/interaction_run.cc" "$root/tests/support/run_program_posix.cc"
fi

best_total=""
declare -A totals=()
for expected in accepted partially_accepted wrong_answer time_limit_exceeded run_time_error; do
  for source in "$package/submissions/$expected"/*; do
    [ -f "$source" ] || continue
    name=${source#"$package/submissions/"}
    case $source in
      *.cc)
        g++ -O2 -std=gnu++20 -o "$work/submission" "$source" || { fail "$name: does not compile"; continue; }
        command=("$work/submission") ;;
      *.py)
        head -n 1 "$source" | grep -q '^#!.*python3' || fail "$name: no python3 shebang line, which the format asks for"
        command=(python3 "$source") ;;
      *) fail "$name: a language this script does not run"; continue ;;
    esac
    echo "--- $name"
    declare -A count=([AC]=0 [WA]=0 [TLE]=0 [RTE]=0 [JE]=0)
    total=0
    for input in "${cases[@]}"; do
      run_case "${command[@]}"
      count[$verdict]=$((count[$verdict] + 1))
      [ -n "$score" ] && total=$(python3 -c "print($total + $score)")
      echo "$(case_name "$input"): $verdict$detail"
    done
    cases_count=${#cases[@]}
    [ "${count[JE]}" = 0 ] || fail "$name: a judge error"
    case $expected in
      accepted)
        [ "${count[AC]}" = "$cases_count" ] || fail "$name: not accepted on every case"
        if [ "$scoring" = 1 ]; then
          if [ -z "$best_total" ]; then best_total=$total
          elif [ "$total" != "$best_total" ]; then fail "$name: total score $total, another accepted one's $best_total"
          fi
        fi ;;
      partially_accepted)
        [ "$scoring" = 1 ] || fail "$name: partially_accepted in a problem that is not scoring"
        [ "${count[AC]}" = "$cases_count" ] || fail "$name: not accepted on every case"
        totals[$name]=$total ;;
      wrong_answer)
        [ "${count[WA]}" -gt 0 ] || fail "$name: rejected nowhere"
        if [ "${count[TLE]}" != 0 ] || [ "${count[RTE]}" != 0 ]; then fail "$name: over the time limit or crashed"; fi ;;
      time_limit_exceeded)
        [ "${count[TLE]}" -gt 0 ] || fail "$name: never over the time limit"
        [ "${count[RTE]}" = 0 ] || fail "$name: crashed" ;;
      run_time_error)
        [ "${count[RTE]}" -gt 0 ] || fail "$name: never crashed" ;;
    esac
    summary="AC ${count[AC]}, WA ${count[WA]}, TLE ${count[TLE]}, RTE ${count[RTE]}"
    [ "$scoring" = 1 ] && summary+="; total score $total"
    echo "$name: $summary"
    unset count
  done
done
for name in "${!totals[@]}"; do
  if [ -n "$best_total" ] && python3 -c "import sys; sys.exit(0 if ${totals[$name]} < $best_total else 1)"; then
    continue
  fi
  fail "$name: total score ${totals[$name]}, not below the accepted submissions' $best_total"
done
accepted_sources=("$package"/submissions/accepted/*)
[ -e "${accepted_sources[0]}" ] || fail "no accepted submission"

if [ "$failures" -gt 0 ]; then
  echo "=== $(basename "$package_source"): $failures mismatch(es)"
  exit 1
fi
echo "=== $(basename "$package_source"): every verdict as its directory says"
