// The standard checks' flags, which only the output validator protocol
// passes: the default output validator's (defaultcheck) on a table of cases
// over every flag, then on seeded random token streams against an
// independent model of the problem package format's rules written here;
// realseqcheck's tolerance flags and tokencheck's case flags.
//
// The table's verdicts are those of the problem package format's text, which
// the peers' default validator gives too, but where it departs from the text
// (README: The default output validator).
//
// DEFAULT_CHECK_RUNS sets the number of random runs, DEFAULT_CHECK_SEED the seed.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "tests/end_to_end/check_protocol_cases.h"
#include "tests/support/decimal_oracle.h"
#include "tests/support/run_program.h"
#include "tests/support/test_files.h"
#include "tests/support/split_mix.h"

namespace check_protocol {

namespace {

// One validator run with flags: the exit status (42, 43 or 5) and, for a
// rejection or a checker error, the judge message's comment.
struct FlagCase {
  const char* what;
  std::vector<std::string> flags;
  std::string output;
  std::string answer;
  int exit_status;
  std::string comment;
};

// The files of validator runs, kept in one TempDir for as long as the object lives. Run can be
// called repeatedly on the same object, since it empties the feedback directory first; Feedback
// therefore shows what the latest run left and has to be read before the next one.
class ValidatorRun {
 public:
  // Run lists this directory before it starts the validator, and listing a directory that does not
  // exist throws.
  ValidatorRun() { std::filesystem::create_directory(dir_.Path("feedback")); }

  ProgramResult Run(const std::string& validator, const std::vector<std::string>& flags, const std::string& output,
                    const std::string& answer) {
    // A judge message left by the run before would otherwise be taken for one of this run.
    for (const auto& entry : std::filesystem::directory_iterator(dir_.Path("feedback"))) {
      std::filesystem::remove(entry.path());
    }
    // The order is that of the problem package format: program name, input, answer, feedback
    // directory, then the flags. The output under test is not among the arguments; its file is
    // handed over separately, as the program's input. The input file is the same in every run.
    std::vector<std::string> argv = {validator, dir_.Write("input.txt", "5\n"), dir_.Write("answer.txt", answer),
                                     dir_.Path("feedback") + "/"};
    argv.insert(argv.end(), flags.begin(), flags.end());
    return RunProgramWithInput(validator, argv, dir_.Write("output.txt", output));
  }

  // Maps file names to contents, so comparing it with an expected map also finds a file that
  // should not be there.
  std::map<std::string, std::string> Feedback() const { return FilesIn(dir_.Path("feedback")); }
  std::string AnswerPath() const { return dir_.Path("answer.txt"); }

 private:
  TempDir dir_;
};

// Runs one case in a directory of its own and compares the exit status and the whole feedback
// directory. For status 42 the expected map stays empty, so an accepted output that leaves a file
// fails; for 43 and 5 it holds one judge message and nothing else.
void ExpectOutcome(const Check& check, const FlagCase& c) {
  ValidatorRun run;
  const ProgramResult result = run.Run(check.validator, c.flags, c.output, c.answer);
  EXPECT_EQ(result.exit_status, c.exit_status) << c.what;
  // ANSWER stands for the answer file's path; every comment is cut at 255 characters.
  const std::string comment = FirstCharacters(Substitute(c.comment, "ANSWER", run.AnswerPath()), 255);
  std::map<std::string, std::string> expected;
  if (c.exit_status == 43) expected["judgemessage.txt"] = kWrongAnswer + ": " + comment + "\n";
  if (c.exit_status == 5) {
    expected["judgemessage.txt"] = kCheckerError + ": " + comment + "\n";
    // A checker error has to appear on standard error as well; for the other two outcomes that
    // stream is not compared.
    EXPECT_EQ(result.error_output, ConsoleReport(kCheckerError, comment)) << c.what;
  }
  EXPECT_EQ(run.Feedback(), expected) << c.what;
}

// The common start of long tokens that differ only in the case of the one letter after it, so the
// difference comes after 300 equal bytes.
const std::string k300(300, 'z');
// Smaller than 1 by 10^-300000, so it lies within 1e-6 of 1, and with "e-1" added it is about 0.1.
const std::string kHugeNumber = "0." + std::string(300000, '9');  // beyond a stream's buffer

// The opening of a comment about one token, counted from 1: position "3" gives "Слово 3: ".
std::string Word(const std::string& position) { return "Слово " + position + ": "; }

// The ending for two numbers that were compared and lie too far apart. Both errors are passed as
// text, so that "не определена" can stand where the relative error against 0 would be.
std::string Errors(const std::string& absolute, const std::string& relative) {
  return ", погрешность абсолютная " + absolute + ", относительная " + relative;
}

// The ending for a number that is longer than what is held exactly. It closes a rejection when the
// number is the output's and a checker error when it is the answer's.
const std::string kNotHeld = " не хранится точно: больше 4096 значащих цифр или порядок длиннее 18 цифр";

// The output stands before the answer in a row, but the comment names the answer's token first
// ("ожидалось") and the output's second ("найдено"). Hex escapes are CP866 bytes while the
// comments are UTF-8: 0x80 is reported as А, 0xE0 as р. Quotes end at 96 bytes, so "0." with 94
// nines is followed by dots. The two errors are the difference and the difference over the answer:
// 1002 against 1000 gives 2 and 2/1000 = 2e-3, beyond 1e-3.
const FlagCase kDefaultCases[] = {
    // Strings: up to the case of ASCII letters, or byte for byte.
    {"ASCII letters up to case", {}, "HeLLo wOrld", "hello WORLD", 42, ""},
    {"case_sensitive: byte for byte", {"case_sensitive"}, "Hello", "hello", 43,
     Word("1") + "ожидалось \"hello\", найдено \"Hello\""},
    {"case_sensitive: equal tokens", {"case_sensitive"}, "Hello\n", "Hello", 42, ""},
    {"letters beyond ASCII keep their case", {}, "\xE0", "\x80", 43, Word("1") + "ожидалось \"А\", найдено \"р\""},
    // The bytes just past each end of the capitals differ from theirs with
    // the case bit set too.
    {"no fold past Z", {}, "[", "{", 43, Word("1") + "ожидалось \"{\", найдено \"[\""},
    {"no fold before A", {}, "@", "`", 43, Word("1") + "ожидалось \"`\", найдено \"@\""},
    {"a token of 96 bytes is quoted whole", {}, std::string(95, 'k') + "x", std::string(95, 'k') + "y", 43,
     Word("1") + "ожидалось \"" + std::string(95, 'k') + "y\", найдено \"" + std::string(95, 'k') + "x\""},

    // White space.
    {"any white space separates", {}, "a\f\fb\vc\r\n", " a b\tc", 42, ""},
    {"space_change_sensitive: the same white space", {"space_change_sensitive"}, "a b\r\n", "a b\r\n", 42, ""},
    {"space_change_sensitive: one blank more", {"space_change_sensitive"}, "a  b\n", "a b\n", 43,
     "Пробельные символы после слова 1: ожидалось слово, найден символ с кодом 32"},
    {"space_change_sensitive: another kind", {"space_change_sensitive"}, "a\tb\n", "a b\n", 43,
     "Пробельные символы после слова 1: ожидался символ с кодом 32, найден символ с кодом 9"},
    {"space_change_sensitive: the trailing line end missing", {"space_change_sensitive"}, "a b", "a b\n", 43,
     "Пробельные символы после слова 2: ожидался символ с кодом 10, найден конец вывода"},
    {"space_change_sensitive: a trailing line end more", {"space_change_sensitive"}, "a b\n\n", "a b\n", 43,
     "Пробельные символы после слова 2: ожидался конец вывода, найден символ с кодом 10"},
    {"space_change_sensitive: leading white space", {"space_change_sensitive"}, " a", "a", 43,
     "Пробельные символы в начале вывода: ожидалось слово, найден символ с кодом 32"},
    {"space_change_sensitive: tokens still up to case", {"space_change_sensitive"}, "A\vb", "a\vB", 42, ""},
    {"space_change_sensitive: both flags", {"space_change_sensitive", "case_sensitive"}, "A b", "a b", 43,
     Word("1") + "ожидалось \"a\", найдено \"A\""},
    {"space_change_sensitive: white space beyond a buffer", {"space_change_sensitive"},
     "a" + std::string(300000, '\n') + "b", "a" + std::string(300000, '\n') + "b", 42, ""},

    // Token counts.
    {"the output ends early", {}, "a b", "a b c", 43, Word("3") + "ожидалось \"c\", найден конец вывода"},
    {"a token after the last", {}, "a b c", "a b", 43, Word("3") + "ожидался конец вывода, найдено \"c\""},
    {"only white space in the output", {}, " \n", "", 42, ""},

    // Numbers, only with a tolerance.
    {"numbers are strings without a tolerance", {}, "1.0", "1", 43, Word("1") + "ожидалось \"1\", найдено \"1.0\""},
    {"absolute: within", {"float_absolute_tolerance", "1e-6"}, "1.0000005", "1", 42, ""},
    {"absolute: exactly at the bound", {"float_absolute_tolerance", "1e-6"}, "1.000001 -0.000001", "1 0", 42, ""},
    {"absolute: one unit in the 30th digit beyond", {"float_absolute_tolerance", "1e-6"},
     "1.00000100000000000000000000001", "1", 43,
     Word("1") + "ожидалось \"1\", найдено \"1.00000100000000000000000000001\"" +
         Errors("1.000000e-06", "1.000000e-06")},
    {"absolute: beyond", {"float_absolute_tolerance", "1e-6"}, "1.0000015", "1", 43,
     Word("1") + "ожидалось \"1\", найдено \"1.0000015\"" + Errors("1.500000e-06", "1.500000e-06")},
    {"absolute 0: equal values only", {"float_absolute_tolerance", "0"}, "1.000 1e0 -0", "1 1 0", 42, ""},
    {"absolute 0: a unit in the 17th digit", {"float_absolute_tolerance", "0"}, "1.0000000000000001", "1", 43,
     Word("1") + "ожидалось \"1\", найдено \"1.0000000000000001\"" + Errors("1.000000e-16", "1.000000e-16")},
    {"relative: within", {"float_relative_tolerance", "1e-3"}, "1001 -999", "1000 -1000", 42, ""},
    {"relative: beyond", {"float_relative_tolerance", "1e-3"}, "1002", "1000", 43,
     Word("1") + "ожидалось \"1000\", найдено \"1002\"" + Errors("2.000000e+00", "2.000000e-03")},
    {"relative: against 0 only 0", {"float_relative_tolerance", "1e-3"}, "0.0000001", "0", 43,
     Word("1") + "ожидалось \"0\", найдено \"0.0000001\"" + Errors("1.000000e-07", "не определена")},
    {"relative: the other sign", {"float_relative_tolerance", "1e-3"}, "999", "-1000", 43,
     Word("1") + "ожидалось \"-1000\", найдено \"999\"" + Errors("1.999000e+03", "1.999000e+00")},
    {"float_tolerance: either", {"float_tolerance", "1e-6"}, "0.0000009 1000000.9", "0 1000000", 42, ""},
    {"float_tolerance: neither", {"float_tolerance", "1e-6"}, "1000002", "1000000", 43,
     Word("1") + "ожидалось \"1000000\", найдено \"1000002\"" + Errors("2.000000e+00", "2.000000e-06")},
    {"both tolerances, the absolute one holds", {"float_absolute_tolerance", "1e-3", "float_relative_tolerance", "1e-9"},
     "1.0005", "1", 42, ""},
    {"both tolerances, the relative one holds", {"float_relative_tolerance", "1e-3", "float_absolute_tolerance", "1e-9"},
     "1000.5", "1000", 42, ""},
    {"both tolerances, neither holds", {"float_absolute_tolerance", "1e-9", "float_relative_tolerance", "1e-3"}, "1.5",
     "1", 43, Word("1") + "ожидалось \"1\", найдено \"1.5\"" + Errors("5.000000e-01", "5.000000e-01")},
    {"every form of the grammar", {"float_tolerance", "1e-9"}, "+.5 5. -7E+2 0012.50e-1 1e5", "0.5 5 -700 1.25 100000",
     42, ""},
    {"answer tokens that are no numbers are strings", {"float_tolerance", "1e-6"}, "3.0 APPLES 2.5000001 INF nan 1e",
     "3 apples 2.5 inf NaN 1E", 42, ""},
    {"an output that is no number", {"float_tolerance", "1e-6"}, "1 abc", "1 2", 43,
     Word("2") + "ожидалось число \"2\", найдено \"abc\""},
    {"a mark without exponent digits is no number", {"float_tolerance", "1e-6"}, "1e", "1", 43,
     Word("1") + "ожидалось число \"1\", найдено \"1e\""},
    {"a point alone is no number", {"float_tolerance", "1e-6"}, ".", "0", 43,
     Word("1") + "ожидалось число \"0\", найдено \".\""},
    {"hexadecimal is no number", {"float_tolerance", "1e-6"}, "0x10", "16", 43,
     Word("1") + "ожидалось число \"16\", найдено \"0x10\""},
    {"exponents beyond any binary format", {"float_tolerance", "1e-6"}, "1.0e400 -2E-400", "1e400 -2e-400", 42, ""},
    {"a tolerance exponent of 18 digits", {"float_absolute_tolerance", "1e999999999999999999"}, "1e999999999999999998",
     "-1", 42, ""},

    // Numbers of any length.
    {"a 300-character number", {"float_tolerance", "1e-6"}, "1." + std::string(297, '0') + "1", "1", 42, ""},
    {"a number longer than the buffer", {"float_absolute_tolerance", "1e-6"}, kHugeNumber, "1", 42, ""},
    {"a long number beyond the tolerance", {"float_absolute_tolerance", "1e-6"}, kHugeNumber + "e-1", "1", 43,
     Word("1") + "ожидалось \"1\", найдено \"0." + std::string(94, '9') + "\"..." + Errors("9.000000e-01", "9.000000e-01")},
    // 1 + 5 * 10^-4101 lies within 10^-4100 of 1, but its held 4096 digits say only that it lies in (1, 1 + 10^-4095).
    {"an output number whose held digits reach across the bound", {"float_absolute_tolerance", "1e-4100"},
     "1." + std::string(4100, '0') + "5", "1", 43,
     Word("1") + "ожидалось \"1\", найдено число \"1." + std::string(94, '0') + "\"..." + kNotHeld},
    {"an output number beyond the held digits, decided", {"float_absolute_tolerance", "1"},
     "2." + std::string(5000, '0') + "1 1." + std::string(5000, '9'), "1 1", 43,
     Word("1") + "ожидалось \"1\", найдено \"2." + std::string(94, '0') + "\"..." +
         Errors("1.000000e+00", "1.000000e+00")},
    {"an answer number beyond the held digits", {"float_tolerance", "1e-6"}, "1", "1." + std::string(5000, '3'), 5,
     "Число \"1." + std::string(94, '3') + "\"..." + kNotHeld + " (ANSWER)"},
    {"long strings up to case", {}, k300 + "A", k300 + "a", 42, ""},

    // The flags' own faults.
    {"a tolerance given twice", {"float_tolerance", "1e-6", "float_tolerance", "1e-6"}, "1", "1", 5,
     "Повторный параметр проверки float_tolerance"},
    {"float_tolerance beside the absolute one", {"float_absolute_tolerance", "1", "float_tolerance", "1e-6"}, "1", "1",
     5, "Параметр проверки float_tolerance задан вместе с float_absolute_tolerance или float_relative_tolerance"},
    {"float_tolerance beside the relative one", {"float_tolerance", "1e-6", "float_relative_tolerance", "1"}, "1", "1",
     5, "Параметр проверки float_tolerance задан вместе с float_absolute_tolerance или float_relative_tolerance"},
    {"a negative tolerance", {"float_relative_tolerance", "-1e-6"}, "1", "1", 5,
     "Отрицательное значение параметра проверки float_relative_tolerance -1e-6"},
    {"a negative zero is zero", {"float_absolute_tolerance", "-0.0"}, "1.0", "1", 42, ""},
    {"a tolerance that is no number", {"float_absolute_tolerance", "0x1p-20"}, "1", "1", 5,
     "Неверное значение параметра проверки float_absolute_tolerance 0x1p-20"},
    {"a tolerance beyond the held digits", {"float_absolute_tolerance", "0." + std::string(4097, '1')}, "1", "1", 5,
     "Значение параметра проверки float_absolute_tolerance 0." + std::string(4097, '1')},
    {"a tolerance without its value", {"float_tolerance"}, "1", "1", 5, "Нет значения параметра проверки float_tolerance"},
    {"a flag the format has not", {"float_epsilon", "1e-6"}, "1", "1", 5, "Неизвестный параметр проверки float_epsilon"},
};

TEST(DefaultCheckFlags, EveryFlagOnTheTable) {
  // ExpectOutcome checks with EXPECT, so a failing row does not keep the later ones from running;
  // its `what` tells which row it was.
  for (const FlagCase& c : kDefaultCases) ExpectOutcome(kDefaultCheck, c);
}

// ---------------------------------------------------------------------------
// An independent model of the format's rules
// ---------------------------------------------------------------------------

struct Flags {
  // When unset, strings are compared up to the case of ASCII letters.
  bool case_sensitive = false;
  // When set, the white space must agree byte for byte, also before the first token and after the
  // last.
  bool space_change_sensitive = false;
  // Both tolerances stay text, so the oracle and the validator are given the same digits and
  // neither sees a value rounded beforehand.
  std::string absolute;  // empty: not given
  std::string relative;
  // FlagArguments then passes `absolute` alone, so `relative` must hold the same text for the
  // model to judge by the same rule.
  bool as_float_tolerance = false;  // both the same, given as float_tolerance
};

// std::isspace would not do here: its answer depends on the locale, and it is undefined for a
// negative char, which a byte such as 0xE0 is where char is signed.
bool IsFormatSpace(char c) { return c == ' ' || c == '\f' || c == '\n' || c == '\r' || c == '\t' || c == '\v'; }

// The file as its white space runs and tokens: runs[i] comes before tokens[i],
// and runs has one more, the trailing run.
struct Split {
  std::vector<std::string> runs;
  std::vector<std::string> tokens;
};

// Takes a run and a token in turn. Empty runs at the ends are kept: "a b" gives the runs "", " "
// and "" with the tokens "a" and "b", and an empty file gives one empty run and no token.
Split SplitFile(const std::string& bytes) {
  Split split;
  std::size_t i = 0;
  for (;;) {
    const std::size_t run_start = i;
    while (i < bytes.size() && IsFormatSpace(bytes[i])) ++i;
    split.runs.push_back(bytes.substr(run_start, i - run_start));
    // The loop is left only here, right after a run was added, which is why there is one run more
    // than tokens.
    if (i == bytes.size()) return split;
    const std::size_t token_start = i;
    while (i < bytes.size() && !IsFormatSpace(bytes[i])) ++i;
    split.tokens.push_back(bytes.substr(token_start, i - token_start));
  }
}

// sign? (digit* "." digit+ | digit+ "." | digit+) ([eE] sign? digit+)?
bool IsFormatNumber(const std::string& t) {
  std::size_t i = 0;
  // Moves `i` past the digits it stands on and returns how many they were; 0 tells the callers
  // below that a required part is missing.
  const auto digits = [&] {
    const std::size_t start = i;
    while (i < t.size() && t[i] >= '0' && t[i] <= '9') ++i;
    return i - start;
  };
  if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
  const std::size_t before = digits();
  std::size_t after = 0;
  bool point = false;
  if (i < t.size() && t[i] == '.') {
    point = true;
    ++i;
    after = digits();
  }
  // With a point, one digit on either side is enough, so "5." and ".5" pass and "." fails. Without
  // one, the digits read first are the whole number and must be there.
  if (point ? before + after == 0 : before == 0) return false;
  if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
    ++i;
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
    // A mark without digits makes the whole token a string, not the number before the mark: "1e"
    // is refused here.
    if (digits() == 0) return false;
  }
  // Whatever is left over makes it no number: in "0x10" the reading stops at the x, with `i` at 1
  // of 4.
  return i == t.size();
}

bool SameUpToAsciiCase(const std::string& a, const std::string& b) {
  // Equal lengths also keep b[i] within range in the loop.
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    // Only A to Z are moved. "[" (0x5B) and "{" (0x7B) differ in the case bit alone and still stay
    // different, and so do bytes beyond ASCII.
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

// Gives the verdict that the validator has to reach. The token counts are compared before the
// loop, which relies on them being equal when it reads both lists at the same index. Any single
// mismatch rejects, so the order of the checks does not affect the result.
bool ModelAccepts(const Flags& flags, const std::string& output, const std::string& answer) {
  const Split out = SplitFile(output);
  const Split ans = SplitFile(answer);
  if (out.tokens.size() != ans.tokens.size()) return false;
  // Comparing the lists of runs covers the leading and the trailing white space as well, since
  // both have an entry even when empty.
  if (flags.space_change_sensitive && out.runs != ans.runs) return false;
  // Only an empty text means that a tolerance was not given. "0" is a tolerance like the others:
  // with it 1.000 equals 1 by value, while without a tolerance the two are different strings.
  const bool numbers = !flags.absolute.empty() || !flags.relative.empty();
  for (std::size_t i = 0; i < ans.tokens.size(); ++i) {
    const std::string& s = out.tokens[i];
    const std::string& a = ans.tokens[i];
    // The answer's token decides the kind of comparison. If it is a number, an output token that
    // is none is rejected; if it is not, both are compared as strings even under a tolerance, so
    // "1e" matches "1E" unless case_sensitive is set.
    if (numbers && IsFormatNumber(a)) {
      if (!IsFormatNumber(s)) return false;
      using decimal_oracle::Mode;
      // Either tolerance is enough when both are given. With 1000.5 against 1000, relative 1e-3
      // and absolute 1e-9, the difference 0.5 is beyond 1e-9 but within 1000 * 1e-3 = 1. The
      // output goes first and the answer second, which matters for the relative rule.
      const bool within = (!flags.absolute.empty() && decimal_oracle::OracleWithin(s, a, flags.absolute, Mode::kAbsolute)) ||
                          (!flags.relative.empty() && decimal_oracle::OracleWithin(s, a, flags.relative, Mode::kRelative));
      if (!within) return false;
    } else if (flags.case_sensitive ? s != a : !SameUpToAsciiCase(s, a)) {
      return false;
    }
  }
  return true;
}

// ---------------------------------------------------------------------------
// Random token streams
// ---------------------------------------------------------------------------

class StreamGenerator : private SplitMix64 {
 public:
  // The whole sequence follows from the seed, so a failure is repeated by running with the same
  // seed and at least as many runs. Adding, removing or reordering a draw in the methods below
  // changes the streams that a seed stands for.
  explicit StreamGenerator(std::uint64_t seed) : SplitMix64(seed) {}

  // Draws the two string flags independently, then one of five settings for the tolerances:
  // absolute, relative, one value for both as float_tolerance, one for each, or none.
  Flags NextFlags() {
    Flags flags;
    flags.case_sensitive = OneIn(3);
    flags.space_change_sensitive = OneIn(3);
    // The list has seven entries, a number repeated in each Below(7) that follows: an eighth would
    // not be drawn until those are raised too. 1e-6 and 0.000001 are one tolerance in two
    // spellings.
    static const char* const kTolerances[] = {"1e-6", "0", "0.5", "1e-3", "2", "1e-12", "0.000001"};
    switch (Below(5)) {
      case 0:
        flags.absolute = kTolerances[Below(7)];
        break;
      case 1:
        flags.relative = kTolerances[Below(7)];
        break;
      case 2:
        // A single draw for both, as float_tolerance carries one value.
        flags.absolute = flags.relative = kTolerances[Below(7)];
        flags.as_float_tolerance = true;
        break;
      case 3:
        flags.absolute = kTolerances[Below(7)];
        flags.relative = kTolerances[Below(7)];
        break;
      // No tolerance: numbers are then compared as strings, and "1.0" differs from "1".
      default:
        break;
    }
    return flags;
  }

  // An answer of up to 12 tokens and an output made from it by a few changes.
  std::pair<std::string, std::string> NextPair() {
    std::vector<std::string> tokens;
    std::vector<std::string> runs;
    // From 0 to 12 tokens; with 0 the answer is a single run of white space, which may be empty.
    const std::size_t count = Below(13);
    // Runs up to and including `count`, to get one run more than tokens. The first and the last
    // may be empty; one in between may not, or its two neighbours would join into one token.
    for (std::size_t i = 0; i <= count; ++i) runs.push_back(Run(i == 0 || i == count));
    for (std::size_t i = 0; i < count; ++i) tokens.push_back(Token());
    // The answer has to be put together before the changes, because they alter the same two lists
    // in place, and the output is then joined from what they became.
    std::string answer = Join(runs, tokens);
    // The number of changes, 0 to 2, is drawn once. With 0 the output equals the answer byte for
    // byte and has to be accepted under any flags drawn.
    for (std::uint64_t changes = Below(3); changes > 0; --changes) Change(runs, tokens);
    return {Join(runs, tokens), answer};
  }

 private:
  // Needs one run more than tokens, as runs[i + 1] follows tokens[i]. Change keeps to this by
  // adding and removing a token and a run together.
  static std::string Join(const std::vector<std::string>& runs, const std::vector<std::string>& tokens) {
    std::string bytes = runs[0];
    for (std::size_t i = 0; i < tokens.size(); ++i) bytes += tokens[i] + runs[i + 1];
    return bytes;
  }

  std::string Run(bool at_an_end) {
    static const char kSpaces[] = {' ', '\n', '\t', '\r', '\f', '\v'};
    std::string run;
    // At an end 0 to 2 characters. Between tokens at least one: 1 + Below(1) is exactly 1, and in
    // about a quarter of the runs 1 + Below(4) gives 1 to 4.
    const std::size_t length = at_an_end ? Below(3) : 1 + Below(OneIn(4) ? 4 : 1);
    // Half of the characters are blanks outright and a sixth of the rest are too, about 7 in 12;
    // the others spread over the remaining five kinds.
    for (std::size_t i = 0; i < length; ++i) run += kSpaces[OneIn(2) ? 0 : Below(6)];
    return run;
  }

  // Gives 0 to `most` digits. The result may be empty, so a caller that needs a digit has to add
  // one itself.
  std::string Digits(std::size_t most) {
    std::string digits;
    for (std::size_t i = 0, n = Below(most + 1); i < n; ++i) digits += static_cast<char>('0' + Below(10));
    return digits;
  }

  // Builds a token in one of four number forms, with a sign and an exponent now and then. It need
  // not be a number: the last form is a lone "." when its digits come out empty. IsFormatNumber
  // settles in the model how such a token is compared.
  std::string Number() {
    std::string number = OneIn(4) ? (OneIn(2) ? "-" : "+") : "";
    switch (Below(4)) {
      case 0:
        number += "1" + Digits(3);
        break;
      case 1:
        // The fixed 0 after the point supplies the required digit when both random parts are
        // empty, as in ".0".
        number += Digits(2) + "." + "0" + Digits(8);
        break;
      case 2:
        // Up to seven zeros before the 1 give values from 1e-8 to just under 0.2, a range in which
        // the small tolerances of the list make a difference.
        number += "0." + std::string(Below(8), '0') + "1" + Digits(3);
        break;
      default:
        number += Digits(2) + ".";
        break;
    }
    // The closing 1 makes sure that the exponent has a digit. With two random digits before it the
    // exponent reaches 991, far beyond the range of a double.
    if (OneIn(4)) number += std::string(OneIn(2) ? "e" : "E") + (OneIn(2) ? "-" : "") + Digits(2) + "1";
    return number;
  }

  std::string Token() {
    // Among these are words close to numbers that the grammar refuses ("inf", "1e", "0x1", "e5"),
    // words that differ only in case, and bytes beyond ASCII. "\x1A" and the "\032" in "a\032b"
    // are the same byte; the octal form is needed there, since a hex escape would take the b as a
    // further digit. That byte is no white space, so it belongs to the token.
    static const char* const kWords[] = {"abc", "ABC", "Abc", "x", "X", "inf", "nan", "1e", ".", "-", "0x1", "\x1A",
                                         "a\032b", "\xC0\xE0", "\xE0", "_", "e5"};
    if (OneIn(2)) return Number();
    // One to three copies of a letter from either end of the alphabet, where a wrong bound in a
    // case fold would show.
    if (OneIn(5)) return std::string(1 + Below(3), static_cast<char>("aAzZ"[Below(4)]));
    return kWords[Below(std::size(kWords))];
  }

  // A number moved by a little (near a tolerance), a letter's case flipped, a
  // token replaced, dropped or added, a run changed.
  void Change(std::vector<std::string>& runs, std::vector<std::string>& tokens) {
    // Kinds 1 to 5 have their own case below; 6 falls to the default, which drops the last token.
    const std::uint64_t kind = Below(7);
    // With no token there is nothing to pick for the other kinds, so the change becomes an
    // addition whatever was drawn.
    if (tokens.empty() || kind == 0) {
      tokens.push_back(Token());
      runs.push_back(Run(true));
      // The run that was the trailing one now stands before the new token. Were it empty, "a" and
      // "b" would be read back as "ab".
      if (runs[runs.size() - 2].empty()) runs[runs.size() - 2] = " ";
      return;
    }
    std::string& token = tokens[Below(tokens.size())];
    switch (kind) {
      case 1:
        token = Token();
        return;
      case 2:
        for (char& c : token) {
          // The two cases of an ASCII letter differ in bit 0x20 alone: 'a' is 0x61 and 'A' 0x41.
          // In a number this turns the exponent's mark from e to E or back and leaves the value as
          // it was.
          if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')) c = static_cast<char>(c ^ 0x20);
        }
        return;
      case 3: {
        // One digit changed by one: near every tolerance of the list.
        for (std::size_t tries = 0; tries < token.size(); ++tries) {
          char& c = token[Below(token.size())];
          // 9 is left out because adding one would give ':'. A hit therefore raises one digit by
          // one, so 1.05 may become 1.06 or 2.05.
          if (c >= '0' && c <= '8') {
            ++c;
            return;
          }
        }
        // No draw hit a digit from 0 to 8; the token stays as it was, and the output may still
        // equal the answer.
        return;
      }
      case 4:
        // A plain integer such as 12 becomes 12.000, the same value in another spelling: accepted
        // under a tolerance, rejected as a string. Elsewhere an added 0 keeps the value of 1.5,
        // turns 1e1 into 1e10 and makes "abc" another word.
        if (token.find('.') == std::string::npos && token.find('e') == std::string::npos && IsFormatNumber(token)) {
          token += ".000";
        } else {
          token += "0";
        }
        return;
      case 5: {
        std::string& run = runs[Below(runs.size())];
        // Adds a line end or takes the first character away; an empty run can only grow.
        run = run.empty() || OneIn(2) ? run + "\n" : run.substr(1);
        // Keeps neighbouring tokens apart. A single blank that was taken away thus becomes a tab,
        // a change of kind that counts only under space_change_sensitive.
        if (run.empty()) run = "\t";
        return;
      }
      default:
        // The token and the run after it go together, and the run before the token becomes the
        // trailing one.
        tokens.pop_back();
        runs.pop_back();
        return;
    }
  }
};

std::uint64_t FromEnvironment(const char* name, std::uint64_t fallback) {
  const char* text = std::getenv(name);
  // An empty variable counts as unset. Base 0 takes decimal, 0x and octal forms, so a seed can be
  // given in hexadecimal; text that does not begin with a number gives 0.
  return text == nullptr || *text == '\0' ? fallback : std::strtoull(text, nullptr, 0);
}

// Puts the flags into the form of the command line, where a tolerance and its value are two
// arguments. The order is fixed, so the same flags give the same arguments.
std::vector<std::string> FlagArguments(const Flags& flags) {
  std::vector<std::string> arguments;
  if (flags.case_sensitive) arguments.push_back("case_sensitive");
  if (flags.space_change_sensitive) arguments.push_back("space_change_sensitive");
  // Has to return before the other two names are added: float_tolerance beside either of them is a
  // checker error with status 5, not a verdict.
  if (flags.as_float_tolerance) {
    arguments.insert(arguments.end(), {"float_tolerance", flags.absolute});
    return arguments;
  }
  if (!flags.absolute.empty()) arguments.insert(arguments.end(), {"float_absolute_tolerance", flags.absolute});
  if (!flags.relative.empty()) arguments.insert(arguments.end(), {"float_relative_tolerance", flags.relative});
  return arguments;
}

// Keeps a failure message on one readable line. Bytes outside 32 to 126 are shown as \x and their
// value in decimal, not hexadecimal: a line end becomes \x10 and the byte 0xE0 becomes \x224.
std::string Printable(const std::string& bytes) {
  std::string shown;
  for (const char c : bytes) {
    const auto byte = static_cast<unsigned char>(c);
    shown += byte >= 32 && byte < 127 ? std::string(1, c) : "\\x" + std::to_string(byte);
  }
  return shown;
}

// Compares the validator's exit status with the model's verdict on one random pair after another.
// The generator makes neither faulty flags nor numbers too long to be held, so 42 and 43 are the
// only statuses expected and a checker error fails the test as well.
TEST(DefaultCheckFlags, RandomStreamsAgreeWithTheModel) {
  const std::uint64_t runs = FromEnvironment("DEFAULT_CHECK_RUNS", 600);
  const std::uint64_t seed = FromEnvironment("DEFAULT_CHECK_SEED", 0xDEFA017);
  StreamGenerator generator(seed);
  ValidatorRun run;
  int accepted = 0;
  for (std::uint64_t i = 0; i < runs; ++i) {
    const Flags flags = generator.NextFlags();
    const auto [output, answer] = generator.NextPair();
    const std::vector<std::string> arguments = FlagArguments(flags);
    const bool expected = ModelAccepts(flags, output, answer);
    const ProgramResult result = run.Run(kDefaultCheck.validator, arguments, output, answer);
    accepted += expected ? 1 : 0;
    std::string shown_flags;
    for (const std::string& argument : arguments) shown_flags += argument + " ";
    // Stops at the first disagreement; the message carries the seed, the flags and both texts, so
    // the case can also be run by hand.
    ASSERT_EQ(result.exit_status, expected ? 42 : 43)
        << "run " << i << " (seed " << seed << "): " << shown_flags << "output '" << Printable(output)
        << "' answer '" << Printable(answer) << "'";
  }
  // Both verdicts must be common, or the runs say little.
  EXPECT_GT(accepted, static_cast<int>(runs / 5));
  // With the default 600 runs between 121 and 479 must be accepted. A change to the generator's
  // odds can break this while every verdict agrees, and DEFAULT_CHECK_RUNS has to be large enough
  // for the shares to settle.
  EXPECT_LT(accepted, static_cast<int>(runs * 4 / 5));
}

// ---------------------------------------------------------------------------
// realseqcheck and tokencheck
// ---------------------------------------------------------------------------

std::string NumberDifference(const std::string& position, const std::string& expected, const std::string& found,
                             const std::string& tolerance) {
  // `tolerance` is the Russian adjective for the tolerance that was exceeded, "абсолютная" or
  // "относительная", already in the form this sentence needs.
  return "Число " + position + ": ожидалось \"" + expected + "\", найдено \"" + found + "\", превышена " +
         tolerance + " погрешность";
}

// With both tolerances given, the comment names the one that allows more. For the answer 1 that is
// 1e-3 against 1 * 1e-6, so the absolute one; for 2000000 it is 1e-3 against 2000000 * 1e-6 = 2,
// so the relative one. The rows with huge exponents work at the edge of the extended type: 6e4931
// minus -6e4931 is 1.2e4932, just past its largest value of about 1.19e4932, while 1e4931 minus
// -1e4931 still fits.
const FlagCase kSequenceCases[] = {
    {"no flag: the default rule", {}, "1.0000009", "1", 42, ""},
    {"absolute: within", {"float_absolute_tolerance", "0.01"}, "1005.005", "1005", 42, ""},
    {"absolute: beyond, where the default rule would take the relative", {"float_absolute_tolerance", "0.01"},
     "1000.02", "1000", 43, NumberDifference("1", "1000", "1000.02", "абсолютная")},
    {"relative: within", {"float_relative_tolerance", "1e-2"}, "0.01005", "0.01", 42, ""},
    {"relative: beyond, where the default rule would accept", {"float_relative_tolerance", "1e-2"}, "0.0000001", "0",
     43, NumberDifference("1", "0", "0.0000001", "относительная")},
    {"both: within the relative one", {"float_absolute_tolerance", "1e-3", "float_relative_tolerance", "1e-6"},
     "5 2000000.5", "5 2000000", 42, ""},
    {"both: beyond each, the absolute larger", {"float_absolute_tolerance", "1e-3", "float_relative_tolerance", "1e-6"},
     "1.5", "1", 43, NumberDifference("1", "1", "1.5", "абсолютная")},
    {"both: beyond each, the relative larger", {"float_absolute_tolerance", "1e-3", "float_relative_tolerance", "1e-6"},
     "2000003", "2000000", 43, NumberDifference("1", "2000000", "2000003", "относительная")},
    {"float_tolerance: either", {"float_tolerance", "1e-3"}, "0.0005 1000.5", "0 1000", 42, ""},
    {"float_tolerance 0: equal values", {"float_tolerance", "0"}, "2.50 -0", "2.5 0", 42, ""},
    {"float_tolerance 0: the smallest difference", {"float_tolerance", "0"}, "1.0000000000000000001", "1", 43,
     NumberDifference("1", "1", "1.0000000000000000001", "абсолютная")},
    {"a relative tolerance beyond the range holds every difference", {"float_relative_tolerance", "1e4900"},
     "1e4931", "-1e4931", 42, ""},
    {"a difference beyond the range exceeds every tolerance", {"float_absolute_tolerance", "1e4931"}, "6e4931",
     "-6e4931", 43, NumberDifference("1", "-6e4931", "6e4931", "абсолютная")},
    {"a tolerance given twice", {"float_absolute_tolerance", "1", "float_absolute_tolerance", "1"}, "1", "1", 5,
     "Повторный параметр проверки float_absolute_tolerance"},
    {"float_tolerance beside another", {"float_tolerance", "1", "float_relative_tolerance", "1"}, "1", "1", 5,
     "Параметр проверки float_tolerance задан вместе с float_absolute_tolerance или float_relative_tolerance"},
    {"a negative tolerance", {"float_absolute_tolerance", "-1"}, "1", "1", 5,
     "Отрицательное значение параметра проверки float_absolute_tolerance -1"},
    {"a tolerance beyond the extended range", {"float_tolerance", "1e5000"}, "1", "1", 5,
     "Неверное значение параметра проверки float_tolerance 1e5000"},
    {"a flag of another check", {"case_sensitive"}, "1", "1", 5, "Неизвестный параметр проверки case_sensitive"},
};

TEST(RealSeqCheckFlags, TheTolerancesReplaceTheDefaultRuleWhenGiven) {
  // Having no flag does not mean comparing strings here, as it does for the default validator: the
  // first row accepts 1.0000009 for 1.
  for (const FlagCase& c : kSequenceCases) ExpectOutcome(kRealSeqCheck, c);
}

// float_tolerance 1e-6 is the default rule: 10^-6 as the same extended
// value, the absolute tolerance up to 1 and the relative one beyond, on the
// boundary cases of the default rule's own test.
TEST(RealSeqCheckFlags, FloatToleranceOfTheDefaultEpsilonIsTheDefaultRule) {
  // Output first, answer second. Most pairs lie close to either side of the bound:
  // 1.0000009999999999999 is 1e-19 short of 1 + 1e-6, and 1.000001 is written as the bound itself.
  const char* const pairs[][2] = {
      {"1.0000009999999999999", "1"}, {"1.000001", "1"},          {"0.9999990000000000001", "1"},
      {"0.999999", "1"},              {"2.000001999999999999", "2"}, {"2.000002", "2"},
      {"1.999998000000000001", "2"},  {"1.999998", "2"},          {"2", "1.0000000000000000001"},
      {"1000001", "1000000"},         {"1000001.0000001", "1000000"}, {"0.9999994999997", "1.0000005"},
      {"1.0000005000003", "0.9999995"}, {"1e-6", "0"},            {"1.0000001e-6", "0"},
  };
  ValidatorRun run;
  for (const auto& pair : pairs) {
    const ProgramResult by_default = run.Run(kRealSeqCheck.validator, {}, pair[0], pair[1]);
    // Read before the second run, which empties the feedback directory.
    const auto default_feedback = run.Feedback();
    const ProgramResult by_flag = run.Run(kRealSeqCheck.validator, {"float_tolerance", "1e-6"}, pair[0], pair[1]);
    // No verdict is written down for a pair; the two runs only have to agree.
    EXPECT_EQ(by_flag.exit_status, by_default.exit_status) << pair[0] << " " << pair[1];
    // Equal feedback means that the comments agree too, down to the tolerance they name.
    EXPECT_EQ(run.Feedback(), default_feedback) << pair[0] << " " << pair[1];
  }
}

// The default is the reverse of the default validator's: tokens are compared byte for byte unless
// case_insensitive is given, and case_sensitive merely states the default. Folding affects the
// comparison alone, so the comment on "ABD" against "abc" quotes both as written although they
// differ only in the last letter once case is set aside.
const FlagCase kTokenCases[] = {
    {"byte for byte by default", {}, "Abc", "abc", 43, "Слово 1: ожидалось \"abc\", найдено \"Abc\""},
    {"case_sensitive is the default", {"case_sensitive"}, "Abc", "abc", 43, "Слово 1: ожидалось \"abc\", найдено \"Abc\""},
    {"case_insensitive: ASCII letters up to case", {"case_insensitive"}, "HeLLo " + k300 + "Z", "hello " + k300 + "z",
     42, ""},
    {"case_insensitive: other bytes as they are", {"case_insensitive"}, "\xE0", "\x80", 43,
     "Слово 1: ожидалось \"А\", найдено \"р\""},
    // The bytes just past each end of the capitals differ from theirs with
    // the case bit set too.
    {"case_insensitive: no fold past Z", {"case_insensitive"}, "[", "{", 43,
     "Слово 1: ожидалось \"{\", найдено \"[\""},
    {"case_insensitive: no fold before A", {"case_insensitive"}, "@", "`", 43,
     "Слово 1: ожидалось \"`\", найдено \"@\""},
    {"case_insensitive: the comment quotes both as written", {"case_insensitive"}, "ABD", "abc", 43,
     "Слово 1: ожидалось \"abc\", найдено \"ABD\""},
    {"both case flags", {"case_sensitive", "case_insensitive"}, "a", "a", 5,
     "Параметры проверки case_sensitive и case_insensitive несовместимы"},
    {"a flag of another check", {"space_change_sensitive"}, "a", "a", 5,
     "Неизвестный параметр проверки space_change_sensitive"},
};

TEST(TokenCheckFlags, CaseFlags) {
  for (const FlagCase& c : kTokenCases) ExpectOutcome(kTokenCheck, c);
}

}  // namespace

}  // namespace check_protocol
