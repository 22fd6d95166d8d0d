// Input validators as the problem package format runs them,
//   VALIDATOR [arguments] < test.in
// the example validator (examples/input-validator) on every kind of fault a
// test can have, each with its line and column, and the protocol's rules on
// a validator of the tests' own (input_protocol_validator.cc): the exit
// status, the one line on standard error, the arguments and the constraint
// report.

#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

#include "tests/support/run_program.h"
#include "tests/support/test_files.h"

namespace {

// Runs two validator programs as child processes on small test files and compares exit status and
// output with exact expected text. Two tables of cases drive the parameterized suites, and small
// helpers build the Russian messages the rows expect. Each run goes through RunOnTest, which puts
// the bytes in a fresh directory and feeds them to standard input, so cases share no state. The
// constraint report tests use the same path, then look for the file the validator was told to
// write.
constexpr int kValid = 42;
constexpr int kInvalid = 43;
// Kept apart from 43 so that a bad command line or a misused framework call is not taken for a bad
// test.
constexpr int kValidatorFault = 5;

const std::string kExample = EXAMPLE_INPUT_VALIDATOR_PATH;
const std::string kProtocolValidator = INPUT_PROTOCOL_VALIDATOR_PATH;

// Returns once the validator has ended; the temporary directory lives until then, so the file
// stays in place for the whole run. The test is a std::string because some cases contain NUL
// bytes.
ProgramResult RunOnTest(const std::string& validator, const std::vector<std::string>& arguments,
                        const std::string& test) {
  TempDir dir;
  const std::string path = dir.Write("test.in", test);
  // The program's path also goes in as argv[0], so the caller's arguments start at argv[1].
  std::vector<std::string> command = {validator};
  command.insert(command.end(), arguments.begin(), arguments.end());
  return RunProgramWithInput(validator, command, path);
}

std::string At(int line, int column) {
  return "Строка " + std::to_string(line) + ", столбец " + std::to_string(column);
}

const std::string kCrLf = "ожидался перевод строки (LF), найдены возврат каретки и перевод строки (CR LF)";
// The bounds here and in kIntegerA repeat the example validator's limits, so a change of limits
// there must be made here too. Rows append what was found after a comma.
const std::string kIntegerN = "ожидалось целое число от 1 до 200000";
const std::string kIntegerA = "ожидалось целое число от 1 до 1000000000";

struct TestCase {
  // Also becomes the test's name through CaseName, so two rows must still differ after punctuation
  // and spaces turn into underscores.
  const char* what;
  std::string test;
  int status;
  std::string line;  // standard error without its line feed
};

// Exactly the upper bound for s: accepted as it is, and rejected as too long with one more "q", at
// 100001 letters.
const std::string kLongestLine(100000, 'q');

// Must stay below the strings it uses, since globals in one file are initialized in order of
// definition. Rows with a NUL pass the length 13 explicitly, because a plain literal would be cut
// at the NUL. A value's name appears only when the fault lies where that value is read: in "1  2
// 3" the first space is taken as the separator and the second stands where a[2] should begin,
// giving column 3 and a[2], while a tab in place of the separator gives column 2 and no name.
const TestCase kExampleCases[] = {
    {"valid", "3\n1 2 3\nabc\n", kValid, ""},
    {"valid at the bounds", "2\n1000000000 1\n" + kLongestLine + "\n", kValid, ""},
    {"double space", "3\n1  2 3\nabc\n", kInvalid, At(2, 3) + ", a[2]: " + kIntegerA + ", найден пробел"},
    {"tab", "3\n1\t2 3\nabc\n", kInvalid, At(2, 2) + ": ожидался пробел, найдена табуляция"},
    {"CR LF", "3\r\n1 2 3\r\nabc\r\n", kInvalid, At(1, 2) + ": " + kCrLf},
    {"CR LF on the last line", "3\n1 2 3\nabc\r\n", kInvalid, At(3, 4) + ": " + kCrLf},
    {"missing final newline", "3\n1 2 3\nabc", kInvalid, At(3, 4) + ": ожидался перевод строки, найден конец файла"},
    {"trailing data", "3\n1 2 3\nabc\nx\n", kInvalid, At(4, 1) + ": ожидался конец файла, найдено \"x\""},
    {"trailing blank line", "3\n1 2 3\nabc\n\n", kInvalid,
     At(4, 1) + ": ожидался конец файла, найден перевод строки"},
    {"trailing space", "2\n1 2 \nab\n", kInvalid, At(2, 4) + ": ожидался перевод строки, найден пробел"},
    {"leading blank line", "\n3\n1 2 3\nabc\n", kInvalid, At(1, 1) + ", n: " + kIntegerN + ", найден перевод строки"},
    {"leading space", " 3\n1 2 3\nabc\n", kInvalid, At(1, 1) + ", n: " + kIntegerN + ", найден пробел"},
    {"byte 26 at the end", "3\n1 2 3\nabc\n\x1A", kInvalid,
     At(4, 1) + ": ожидался конец файла, найдено \"→\" (байт 26)"},
    {"byte 26 and more after it", "1\n4\nab\n\x1Agarbage", kInvalid,
     At(4, 1) + ": ожидался конец файла, найдено \"→garbage\" (байт 26)"},
    {"byte 26 in a number", "2\n1 2\x1A\nab\n", kInvalid, At(2, 3) + ", a[2]: " + kIntegerA + ", найдено \"2→\""},
    {"NUL in the line", std::string("3\n1 2 3\nab\0c\n", 13), kInvalid,
     At(3, 3) + ", s: ожидался допустимый символ, найдено \"␀c\" (байт 0)"},
    {"NUL at the end", std::string("3\n1 2 3\nabc\n\0", 13), kInvalid,
     At(4, 1) + ": ожидался конец файла, найдено \"␀\" (байт 0)"},
    {"a repeated value", "4\n5 10 5 1\nab\n", kInvalid,
     At(2, 6) + ", a[3]: ожидалось число, не равное элементу 1, найдено \"5\""},
    {"a value out of range", "2\n1 1000000001\nab\n", kInvalid, At(2, 3) + ", a[2]: " + kIntegerA + ", найдено \"1000000001\""},
    {"zero", "2\n0 1\nab\n", kInvalid, At(2, 1) + ", a[1]: " + kIntegerA + ", найдено \"0\""},
    {"a leading zero", "2\n1 02\nab\n", kInvalid,
     At(2, 3) + ", a[2]: ожидалось целое число без ведущих нулей, найдено \"02\""},
    {"a plus sign", "1\n+1\nab\n", kInvalid, At(2, 1) + ", a[1]: ожидалось целое число без знака \"+\", найдено \"+1\""},
    {"n too large", "200001\n1\nab\n", kInvalid, At(1, 1) + ", n: " + kIntegerN + ", найдено \"200001\""},
    {"n not a number", "three\n1\nab\n", kInvalid, At(1, 1) + ", n: " + kIntegerN + ", найдено \"three\""},
    {"a value missing", "3\n1 2\nab\n", kInvalid, At(2, 4) + ": ожидался пробел, найден перевод строки"},
    {"a value too many", "2\n1 2 3\nab\n", kInvalid, At(2, 4) + ": ожидался перевод строки, найден пробел"},
    {"an uppercase letter", "1\n1\naBc\n", kInvalid, At(3, 2) + ", s: ожидался допустимый символ, найдено \"Bc\""},
    {"a space in the line", "1\n1\nab c\n", kInvalid, At(3, 3) + ", s: ожидался допустимый символ, найден пробел"},
    {"an empty line", "1\n1\n\n", kInvalid,
     At(3, 1) + ", s: ожидалась строка длины от 1 до 100000, найден перевод строки"},
    {"a line too long", "1\n1\n" + kLongestLine + "q\n", kInvalid,
     At(3, 1) + ", s: ожидалась строка длины от 1 до 100000, найдена строка длиннее 100000"},
    {"empty", "", kInvalid, At(1, 1) + ", n: " + kIntegerN + ", найден конец файла"},
    {"control bytes shown as glyphs", "1\n1\n\x1B[31m\n", kInvalid,
     At(3, 1) + ", s: ожидался допустимый символ, найдено \"←[31m\" (байт 27)"},
};

// Holds nothing of its own; it ties the suite's name to the parameter type.
class ExampleValidator : public ::testing::TestWithParam<TestCase> {};

TEST_P(ExampleValidator, ValidOrInvalidWithWhereAndWhy) {
  const TestCase& c = GetParam();
  const ProgramResult run = RunOnTest(kExample, {}, c.test);
  EXPECT_EQ(run.exit_status, c.status);
  // The line feed is added only to a non-empty message, so a valid test must leave standard error
  // completely empty, without even a blank line.
  EXPECT_EQ(run.error_output, c.line.empty() ? "" : c.line + "\n");
  EXPECT_EQ(run.standard_output, "");
}

// GoogleTest accepts only letters, digits and underscores in a parameter's name and requires names
// to be unique within the suite.
std::string CaseName(const ::testing::TestParamInfo<TestCase>& info) {
  std::string name;
  // The cast matters because std::isalnum is undefined for negative values, which a plain char can
  // hold.
  for (const char* c = info.param.what; *c != '\0'; ++c) name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
  return name;
}

INSTANTIATE_TEST_SUITE_P(Faults, ExampleValidator, ::testing::ValuesIn(kExampleCases), CaseName);

// The protocol's own rules.

struct ProtocolCase {
  const char* what;
  std::vector<std::string> arguments;
  std::string test;
  int status;
  // The whole text with its line ending, unlike TestCase::line, because rejections and faults end
  // their lines differently.
  std::string error_output;
};

// A rejected test is reported as a bare line ending in LF.
std::string Invalid(const std::string& line) { return line + "\n"; }
// A validator's fault has the console form instead: a prefix, then a space and CR LF after the
// message.
std::string ConsoleReport(const std::string& message) { return "ОШИБКА " + message + " \r\n"; }

// An ok verdict is not final: the strict mode never reads the end of file, yet one extra line feed
// turns 42 into 43. Of the codes tried, 0, 1, 2 and 5 keep their meaning, and 3, 4, 6, 42 and -1
// become a fault with a fixed message. "1.0001" fails on its decimals although it also exceeds 1;
// "1.001" has a permitted three decimals, so only the range rejects it. Loose reads give messages
// without line and column.
const ProtocolCase kProtocolCases[] = {
    {"valid", {}, "2\n-10 10\n0.5\n", kValid, ""},
    {"accepted with something left", {}, "2\n-10 10\n0.5\n\n", kInvalid,
     Invalid(At(4, 1) + ": ожидался конец файла, найден перевод строки")},
    {"accepted with a byte 26 left", {}, "1\n0\n1.0\n\x1A", kInvalid,
     Invalid(At(4, 1) + ": ожидался конец файла, найдено \"→\" (байт 26)")},
    {"a real's decimals", {}, "1\n0\n1.0001\n", kInvalid,
     Invalid(At(3, 1) + ", p: ожидалось цифр после точки: от 1 до 3, найдено \"1.0001\"")},
    {"a real beyond its bound", {}, "1\n0\n1.001\n", kInvalid,
     Invalid(At(3, 1) + ", p: ожидалось вещественное число от 0 до 1, найдено \"1.001\"")},
    {"the validator's own argument", {"max", "1"}, "2\n0 0\n0.5\n", kInvalid,
     Invalid(At(1, 1) + ", n: ожидалось целое число от 1 до 1, найдено \"2\"")},
    {"an unknown argument", {"foo"}, "1\n0\n0.5\n", kValidatorFault, ConsoleReport("Неизвестный параметр проверки foo")},
    {"a malformed argument", {"max", "many"}, "", kValidatorFault,
     ConsoleReport("Неверное значение параметра проверки max many")},
    {"code 0", {"mode", "code"}, "0", kValid, ""},
    {"code 0 with more", {"mode", "code"}, "0 ", kInvalid, Invalid(At(1, 2) + ": ожидался конец файла, найден пробел")},
    {"code 1", {"mode", "code"}, "1", kInvalid, Invalid("said so")},
    {"code 2", {"mode", "code"}, "2", kInvalid, Invalid("said so")},
    {"code 3", {"mode", "code"}, "3", kValidatorFault, ConsoleReport("Неверный код результата проверки")},
    {"code 4", {"mode", "code"}, "4", kValidatorFault, ConsoleReport("Неверный код результата проверки")},
    {"code 5", {"mode", "code"}, "5", kValidatorFault, ConsoleReport("said so")},
    {"code 6", {"mode", "code"}, "6", kValidatorFault, ConsoleReport("Неверный код результата проверки")},
    {"code 42", {"mode", "code"}, "42", kValidatorFault, ConsoleReport("Неверный код результата проверки")},
    {"code -1", {"mode", "code"}, "-1", kValidatorFault, ConsoleReport("Неверный код результата проверки")},
    {"rejected without a comment", {"mode", "reject"}, "1", kInvalid, Invalid("Тест не соответствует формату")},
    // The stream's own reads: the test is the file judged there too.
    {"loose: read whole", {"mode", "loose"}, "5", kValid, ""},
    {"loose: no number", {"mode", "loose"}, "x", kInvalid, Invalid("Вместо \"x\" ожидалось целое число")},
    {"loose: empty", {"mode", "loose"}, "", kInvalid, Invalid("Неожиданный конец файла, ожидалось целое число")},
    {"loose: something left, its place unknown", {"mode", "loose"}, "5\n", kInvalid,
     Invalid("ожидался конец файла, найден перевод строки")},
    {"reading past the end is the validator's fault", {"mode", "past_end"}, "ab", kValidatorFault,
     ConsoleReport("Чтение после конца файла")},
    {"constraint report without its path", {"--constraints_file"}, "", kValidatorFault,
     ConsoleReport("Нет значения параметра проверки --constraints_file")},
    {"the report's flag is taken only at the end", {"--constraints_file", "x", "max", "3"}, "", kValidatorFault,
     ConsoleReport("Неизвестный параметр проверки --constraints_file")},
    {"an argument's value missing before the report's flag", {"max", "--constraints_file", "report"}, "",
     kValidatorFault, ConsoleReport("Нет значения параметра проверки max")},
    {"a name that cannot stand in the report", {"mode", "bad_name", "--constraints_file", "report"}, "1",
     kValidatorFault, ConsoleReport("Неверное имя значения bad name")},
    {"without a report any name does", {"mode", "bad_name"}, "1", kValid, ""},
};

class InputProtocol : public ::testing::TestWithParam<ProtocolCase> {};

TEST_P(InputProtocol, StatusAndStandardError) {
  const ProtocolCase& c = GetParam();
  const ProgramResult run = RunOnTest(kProtocolValidator, c.arguments, c.test);
  EXPECT_EQ(run.exit_status, c.status);
  EXPECT_EQ(run.error_output, c.error_output);
  EXPECT_EQ(run.standard_output, "");
}

// Replaces characters one for one without merging them, which keeps "code 1" (code_1) and "code
// -1" (code__1) distinct.
std::string ProtocolCaseName(const ::testing::TestParamInfo<ProtocolCase>& info) {
  std::string name;
  for (const char* c = info.param.what; *c != '\0'; ++c) name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
  return name;
}

INSTANTIATE_TEST_SUITE_P(Rules, InputProtocol, ::testing::ValuesIn(kProtocolCases), ProtocolCaseName);

// The constraint report, BAPCtools' form: one line per named value.

TEST(ConstraintReport, NamesEveryBoundWithTheValuesSeen) {
  struct Case {
    std::vector<std::string> arguments;
    std::string test;
    // A line holds the name twice, two flags for whether the lower and upper bounds were met, the
    // smallest and largest values seen, then the bounds. For a token the numbers are lengths.
    // Reals keep their written form, as in 1.000. With "10 5" in mode twice, 10 meets the top of 1
    // to 10 and 5 the bottom of 5 to 20, so both flags are 1 though neither 1 nor 20 was read.
    std::string report;
  } cases[] = {
      {{}, "3\n-10 0 10\n1.000\n", "n n 0 0 3 3 1 100\nv v 1 1 -10 10 -10 10\np p 0 1 1.000 1.000 0 1\n"},
      {{"max", "3"}, "3\n0 1 -1\n0.0\n", "n n 0 1 3 3 1 3\nv v 0 0 -1 1 -10 10\np p 1 0 0.0 0.0 0 1\n"},
      {{"mode", "lengths"}, "abcdefgh\n1000000000000000000000000000000\n",
       "w w 0 1 8 8 1 8\nb b 0 1 1000000000000000000000000000000 1000000000000000000000000000000 1 "
       "1000000000000000000000000000000\n"},
      {{"mode", "lengths"}, "a\n1\n", "w w 1 0 1 1 1 8\nb b 1 0 1 1 1 1000000000000000000000000000000\n"},
      // One name read against two ranges: the widest range, the values' extremes, each end against its own range.
      {{"mode", "twice"}, "2 7", "x x 0 0 2 7 1 20\n"},
      {{"mode", "twice"}, "1 20", "x x 1 1 1 20 1 20\n"},
      {{"mode", "twice"}, "10 5", "x x 1 1 5 10 1 20\n"},
  };
  for (const Case& c : cases) {
    // A new directory for each case, so a report left by an earlier one cannot satisfy the
    // comparison.
    TempDir dir;
    const std::string report = dir.Path("constraints");
    std::vector<std::string> arguments = c.arguments;
    // The flag and its path go last, after the case's own arguments, because the validator
    // recognizes them only there.
    arguments.push_back("--constraints_file");
    arguments.push_back(report);
    const ProgramResult run = RunOnTest(kProtocolValidator, arguments, c.test);
    EXPECT_EQ(run.exit_status, kValid) << run.error_output;
    bool exists = false;
    EXPECT_EQ(dir.Read("constraints", &exists), c.report) << c.test;
    EXPECT_TRUE(exists);
  }
}

TEST(ConstraintReport, AnInvalidTestWritesNone) {
  TempDir dir;
  const std::string report = dir.Path("constraints");
  // The third v is 11, above 10, so the fault comes after n and two values were read with success;
  // even so no partial report may appear.
  const ProgramResult run = RunOnTest(kProtocolValidator, {"--constraints_file", report}, "3\n0 0 11\n0.5\n");
  EXPECT_EQ(run.exit_status, kInvalid);
  // Starts as true, so the check below passes only if Read itself finds the file absent.
  bool exists = true;
  dir.Read("constraints", &exists);
  EXPECT_FALSE(exists);
}

TEST(ConstraintReport, AReportThatCannotBeWrittenIsTheValidatorsFault) {
  TempDir dir;
  // The parent directory is never created, so the file cannot be opened for writing.
  const std::string report = dir.Path("missing-directory") + "/constraints";
  // The test itself is valid and would give 42, so status 5 can come only from the report.
  const ProgramResult run = RunOnTest(kProtocolValidator, {"--constraints_file", report}, "1\n0\n0.5\n");
  EXPECT_EQ(run.exit_status, kValidatorFault);
  EXPECT_EQ(run.error_output, ConsoleReport("Невозможно создать файл " + report));
}

}  // namespace
