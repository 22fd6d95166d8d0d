// Runs the built checker on fixture files and checks everything a judge sees:
// the exit status, standard output (always empty), the console report on
// standard error, and the result file's bytes.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "tests/support/run_program.h"
#include "tests/support/test_files.h"

namespace {

// Serves both as the program to run and, in most runs, as the first argument; the usage test
// passes other names there to see how they are shown.
const std::string kChecker = REALCHECK_PATH;

// One test of the checker. A file given as nullopt does not exist.
struct Case {
  const char* what;
  std::optional<std::string> output;
  std::optional<std::string> answer;
  // 5 is the checker error, which the result file test treats apart from the other codes.
  int code;                 // the final verdict code
  std::string description;  // UTF-8
  std::string comment;      // UTF-8; OUTPUT and ANSWER stand for the files' names
  // Last and with a default, so that a row can leave it out; a row that gives nullopt runs without
  // an input file.
  std::optional<std::string> input = "5\n";
};

// Keep this order: kUnexpectedEnd is built from kExpectedReal, and kCases from both, and globals
// in one file are initialised from top to bottom.
const std::string kExpectedReal = "ожидалось вещественное число";
const std::string kUnexpectedEnd = "Неожиданный конец файла, " + kExpectedReal;

// The tolerance is absolute: 5e4100 and 50e4099 are the same number on paper, but their rounding
// errors at that size far exceed 1e-6. The value is judged before what follows it, so "3.5 4" is a
// presentation error against 3.5 but a wrong answer against 7. For 6e4931 against -6e4931 each
// number fits the extended type, whose largest value is about 1.19e4932, but their difference,
// 1.2e4932, does not and must still count as wrong.
const Case kCases[] = {
    {"boundary: 1e-6 against 0 is accepted", "1e-6\n", "0\n", 0, "ok", ""},
    {"half the tolerance", "0.0000005", "0", 0, "ok", ""},
    {"1.000001 against 1 is beyond the tolerance", "1.000001\n", "1\n", 1, "WA Неверный ответ", ""},
    {"1 against 1.000001 too", "1\n", "1.000001\n", 1, "WA Неверный ответ", ""},
    {"negative zero equals zero", "-0", "0", 0, "ok", ""},
    {"blanks and CR LF around the number", "  3.5\r\n\r\n\r\n", "3.5000001\r\n", 0, "ok", ""},
    {"the answer is not read past its number", "3.5", "3.5 and more text", 0, "ok", ""},
    {"extra output after a right number", "3.5 4\n", "3.5\n", 2, "PE Неверный формат вывода",
     "Лишняя информация в выходном файле"},
    {"extra output after a wrong number", "3.5 4\n", "7\n", 1, "WA Неверный ответ", ""},
    {"not a number", "abc\n", "3.5\n", 2, "PE Неверный формат вывода", "Вместо \"abc\" " + kExpectedReal},
    {"a number with trailing letters", "12abc", "12", 2, "PE Неверный формат вывода",
     "Вместо \"12abc\" " + kExpectedReal},
    {"empty output file", "", "3.5\n", 2, "PE Неверный формат вывода", kUnexpectedEnd},
    {"output of blanks only", " \r\n\t\n", "3.5\n", 2, "PE Неверный формат вывода", kUnexpectedEnd},
    {"the output's fault wins over the answer's", "abc", "", 2, "PE Неверный формат вывода",
     "Вместо \"abc\" " + kExpectedReal},
    {"empty answer file", "3.5\n", "", 5, "ОШИБКА", kUnexpectedEnd + " (ANSWER)"},
    {"malformed answer", "3.5\n", "3,5\n", 5, "ОШИБКА", "Вместо \"3,5\" " + kExpectedReal + " (ANSWER)"},
    {"missing answer file", "3.5\n", std::nullopt, 5, "ОШИБКА", kUnexpectedEnd + " (ANSWER)"},
    {"missing output file", std::nullopt, "3.5\n", 2, "PE Неверный формат вывода", "Отсутствует файл OUTPUT"},
    {"missing input file changes nothing", "2.5", "2.5", 0, "ok", "", std::nullopt},
    {"a difference beyond the extended range", "6e4931", "-6e4931", 1, "WA Неверный ответ", ""},
    {"overflowing output is not a number", "1e4933", "1", 2, "PE Неверный формат вывода",
     "Вместо \"1e4933\" " + kExpectedReal},
    // Beyond 4096 the exponent takes a step by 10^4096 first: these pairs
    // hold the same value on both sides of that boundary.
    {"3e4097 against 30e4096", "3e4097", "30e4096", 0, "ok", ""},
    {"5e4100 against 50e4099: the two orders of rounding differ", "5e4100", "50e4099", 1, "WA Неверный ответ", ""},
    {"the largest value in both files", "1.189731495357231765e4932", "1.189731495357231765e4932", 0, "ok", ""},
    {"byte 26 ends the output's data", "3.5\x1A" "garbage", "3.5", 0, "ok", ""},
};

// GoogleTest builds a new fixture for each test, so each gets its own directory and a file meant
// to be missing cannot be left over from another case.
class EndToEnd : public ::testing::TestWithParam<Case> {
 protected:
  TempDir dir;

  // Creates the case's files as well as naming them, so it has to be called before the checker
  // starts.
  std::vector<std::string> Arguments(bool with_result_file) {
    const Case& c = GetParam();
    // For nullopt the path is returned without writing anything, so the checker is given a name
    // with no file behind it.
    const auto place = [&](const char* name, const std::optional<std::string>& bytes) {
      return bytes ? dir.Write(name, *bytes) : dir.Path(name);
    };
    std::vector<std::string> arguments = {kChecker, place("input.txt", c.input), place("output.txt", c.output),
                                          place("answer.txt", c.answer)};
    // The result file is named but not created, so finding it after the run means that the checker
    // wrote it.
    if (with_result_file) arguments.push_back(dir.Path("result.txt"));
    return arguments;
  }

  // The real paths are known only once the fixture has its directory, so the table holds
  // placeholders that are replaced here.
  std::string Comment() const {
    return Substitute(Substitute(GetParam().comment, "OUTPUT", dir.Path("output.txt")), "ANSWER",
                      dir.Path("answer.txt"));
  }
};

TEST_P(EndToEnd, WithoutResultFileTheConsoleAndStatusCarryTheVerdict) {
  const ProgramResult run = RunProgram(kChecker, Arguments(false));
  EXPECT_EQ(run.exit_status, GetParam().code);
  EXPECT_EQ(run.standard_output, "");
  EXPECT_EQ(run.error_output, GetParam().description + " " + Comment() + " \r\n");
}

// With a result file the verdict moves into it: codes 0, 1 and 2 all exit with 0 and print
// nothing. A checker error keeps status 5 and its console report, and leaves no result file.
TEST_P(EndToEnd, WithResultFileOnlyCheckerErrorsReachTheConsole) {
  const ProgramResult run = RunProgram(kChecker, Arguments(true));
  EXPECT_EQ(run.standard_output, "");
  bool exists = false;
  const std::string result = dir.Read("result.txt", &exists);
  if (GetParam().code == 5) {
    EXPECT_EQ(run.exit_status, 5);
    EXPECT_EQ(run.error_output, GetParam().description + " " + Comment() + " \r\n");
    EXPECT_FALSE(exists);
  } else {
    EXPECT_EQ(run.exit_status, 0);
    EXPECT_EQ(run.error_output, "");
    EXPECT_EQ(result, ".Result Number = " + std::to_string(GetParam().code) + "\r\n.Result Description = " +
                          Cp866Of(GetParam().description) + "\r\n.Check Comments = " + Cp866Of(Comment()) + "\r\n");
  }
}

// No name generator is given, so tests are named by their index in kCases; a row inserted in the
// middle renumbers those after it.
INSTANTIATE_TEST_SUITE_P(Cases, EndToEnd, ::testing::ValuesIn(kCases));

TEST(EndToEndUsage, WrongArgumentCountShowsTheUsageUnderTheProgramsName) {
  const std::string usage = "ОШИБКА Тестирующая программа должна вызываться со следующими параметрами:\r\n";
  const std::string arguments = " <input file> <output file> <answer file> [<result file>] \r\n";
  // Three or four files are accepted, so these lists of two, five, none and one all lead to the
  // usage. Only a backslash ends a directory: the name with forward slashes is shown whole.
  struct Usage {
    std::vector<std::string> arguments;
    std::string shown_name;
  } cases[] = {
      {{"D:\\JURY\\CHK.EXE", "in", "out"}, "CHK.EXE"},
      {{"D:\\JURY\\CHK.EXE", "1", "2", "3", "4", "5"}, "CHK.EXE"},
      {{"/opt/jury/bin/realcheck"}, "/opt/jury/bin/realcheck"},
      {{"\\CHK.EXE", "in"}, "CHK.EXE"},  // a backslash as the first character
      // The directories go before the argument list is joined on and the whole cut at 255 characters.
      {{std::string(240, 'd') + "\\CHK.EXE"}, "CHK.EXE"},
  };
  // kChecker is what runs each time; the first argument is merely the name it is told. In the last
  // case that name has 248 characters and the argument list adds 57, past the cut at 255, while
  // CHK.EXE alone leaves room.
  for (const Usage& c : cases) {
    const ProgramResult run = RunProgram(kChecker, c.arguments);
    EXPECT_EQ(run.exit_status, 5) << c.arguments[0];
    EXPECT_EQ(run.standard_output, "");
    EXPECT_EQ(run.error_output, usage + c.shown_name + arguments) << c.arguments[0];
  }
}

TEST(EndToEndResultFile, UnwritableResultFileIsACheckerError) {
  TempDir dir;
  const std::string missing_dir = dir.Path("no/such/dir/result.txt");
  // The three files are valid and agree, so the missing directory is the one cause of the error.
  const ProgramResult run = RunProgram(
      kChecker, {kChecker, dir.Write("in", "1"), dir.Write("out", "1"), dir.Write("ans", "1"), missing_dir});
  EXPECT_EQ(run.exit_status, 5);
  EXPECT_EQ(run.error_output, "ОШИБКА Невозможно создать файл с результатом проверки " + missing_dir + " \r\n");
}

}  // namespace
