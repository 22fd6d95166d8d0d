// Every standard check in every protocol on one table of cases: the judge
// protocol's exit status, console report and result file, the output
// validator's exit status, standard error and feedback files, with the
// output on standard input from a file, and CMS's outcome and messages. The validator's command line and
// feedback directory, and the number-sequence check's tolerance boundary.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/end_to_end/check_protocol_cases.h"
#include "tests/support/run_program.h"
#include "tests/support/test_files.h"

namespace check_protocol {

namespace {

const std::string kUnexpectedEndWord = "Неожиданный конец файла, ожидалось слово";
const std::string kRealExpected = "ожидалось вещественное число";
const std::string kUnexpectedEndReal = "Неожиданный конец файла, " + kRealExpected;
const std::string kPartial = " Частично верный ответ";

std::string TokenDifference(const std::string& position, const std::string& expected, const std::string& found) {
  return "Слово " + position + ": ожидалось \"" + expected + "\", найдено \"" + found + "\"";
}

std::string DefaultDifference(const std::string& position, const std::string& expected, const std::string& found) {
  return "Слово " + position + ": ожидалось \"" + expected + "\", найдено \"" + found + "\"";
}

std::string NumberDifference(const std::string& position, const std::string& expected, const std::string& found,
                             const std::string& tolerance) {
  return "Число " + position + ": ожидалось \"" + expected + "\", найдено \"" + found + "\", превышена " +
         tolerance + " погрешность";
}

const std::string kLongA(200, 'a');
const std::string kLongB(200, 'b');
const std::string kTooLong(256, 't');
const std::string k300(300, 'q');
// Longer than a stream's buffer (256 KiB).
const std::string kHuge(300000, 'h');
// A number of 300 characters: 0.1 and 298 zeros.
const std::string kLongNumber = "0.1" + std::string(297, '0');

const Case kCases[] = {
    // The real check, as it has always been.
    {&kRealCheck, "real: within the tolerance", "3.5000001\n", "3.5\n", 0, kOk, ""},
    {&kRealCheck, "real: beyond the tolerance", "1.000001", "1", 1, kWrongAnswer, ""},
    {&kRealCheck, "real: extra output", "3.5 4", "3.5", 2, kPresentationError, kExtraOutput},
    {&kRealCheck, "real: empty answer", "3.5", "", 5, kCheckerError, kUnexpectedEndReal + " (ANSWER)"},
    {&kRealCheck, "real: the first number keeps its limit of 255 bytes", kLongNumber, "0.1", 2, kPresentationError,
     kTokenTooLong},

    // The token check.
    {&kTokenCheck, "tokens: the same tokens with other blanks", "a  b\r\n\tc\n", "a b c", 0, kOk, ""},
    {&kTokenCheck, "tokens: nothing in either", "", " \n", 0, kOk, ""},
    {&kTokenCheck, "tokens: byte 26 ends the output's data", "a b\x1A" " c", "a b", 0, kOk, ""},
    {&kTokenCheck, "tokens: the second differs", "a x c", "a b c", 1, kWrongAnswer, TokenDifference("2", "b", "x")},
    {&kTokenCheck, "tokens: compared byte for byte, case too", "Abc", "abc", 1, kWrongAnswer,
     TokenDifference("1", "abc", "Abc")},
    {&kTokenCheck, "tokens: a number is a token, not a value", "1.0", "1", 1, kWrongAnswer,
     TokenDifference("1", "1", "1.0")},
    {&kTokenCheck, "tokens: the comment is cut at 255 characters", kLongB, kLongA, 1, kWrongAnswer,
     FirstCharacters(TokenDifference("1", kLongA, kLongB), 255)},
    {&kTokenCheck, "tokens: the output ends early", "a b", "a b c", 2, kPresentationError, kUnexpectedEndWord},
    {&kTokenCheck, "tokens: a token after the last", "a b c d", "a b c", 2, kPresentationError, kExtraOutput},
    {&kTokenCheck, "tokens: output for an empty answer", "x", "", 2, kPresentationError, kExtraOutput},
    // Tokens of any length, compared as they are read; a comment quotes the first 255 bytes of each.
    {&kTokenCheck, "tokens: an output token over 255 bytes", kTooLong, "a", 1, kWrongAnswer,
     FirstCharacters(TokenDifference("1", "a", kTooLong), 255)},
    {&kTokenCheck, "tokens: an answer token over 255 bytes", "a", kTooLong, 1, kWrongAnswer,
     FirstCharacters(TokenDifference("1", kTooLong, "a"), 255)},
    {&kTokenCheck, "tokens: two equal tokens over 255 bytes", kTooLong + " " + k300, kTooLong + "\n" + k300, 0, kOk,
     ""},
    {&kTokenCheck, "tokens: 300-byte tokens that differ in their last byte", "x " + k300 + "a", "x " + k300 + "b", 1,
     kWrongAnswer, FirstCharacters(TokenDifference("2", k300, k300), 255)},
    {&kTokenCheck, "tokens: a token longer than the buffer", kHuge + "x " + kHuge, kHuge + "x\r\n" + kHuge + "\n", 0,
     kOk, ""},
    {&kTokenCheck, "tokens: a token longer than the buffer by one byte", kHuge + "x", kHuge, 1, kWrongAnswer,
     FirstCharacters(TokenDifference("1", kHuge, kHuge), 255)},
    {&kTokenCheck, "tokens: the output ends inside a long token's peer", "a", "a " + k300, 2, kPresentationError,
     kUnexpectedEndWord},

    // The number-sequence check.
    {&kRealSeqCheck, "numbers: the same numbers written otherwise", "1 2.50 -3e0\r\n", "1\n2.5\n-3\n", 0, kOk, ""},
    {&kRealSeqCheck, "numbers: nothing in either", "", "", 0, kOk, ""},
    {&kRealSeqCheck, "numbers: within the absolute tolerance", "0.0000005 1", "0 1", 0, kOk, ""},
    {&kRealSeqCheck, "numbers: beyond the absolute tolerance", "0 1.000002", "0 1", 1, kWrongAnswer,
     NumberDifference("2", "1", "1.000002", "абсолютная")},
    {&kRealSeqCheck, "numbers: the relative tolerance allows more above 1", "2.0000015", "2", 0, kOk, ""},
    {&kRealSeqCheck, "numbers: beyond the relative tolerance", "5 1000.002", "5 1000", 1, kWrongAnswer,
     NumberDifference("2", "1000", "1000.002", "относительная")},
    {&kRealSeqCheck, "numbers: the tokens quoted as written", "2.5E+0", "2.4", 1, kWrongAnswer,
     NumberDifference("1", "2.4", "2.5E+0", "относительная")},
    {&kRealSeqCheck, "numbers: a difference beyond the extended range", "6e4931", "-6e4931", 1, kWrongAnswer,
     NumberDifference("1", "-6e4931", "6e4931", "относительная")},
    {&kRealSeqCheck, "numbers: the output ends early", "1", "1 2", 2, kPresentationError, kUnexpectedEndReal},
    {&kRealSeqCheck, "numbers: a number after the last", "1 2 3", "1 2", 2, kPresentationError, kExtraOutput},
    {&kRealSeqCheck, "numbers: not a number", "1 x", "1 2", 2, kPresentationError,
     "Вместо \"x\" " + kRealExpected},
    {&kRealSeqCheck, "numbers: the output's fault wins over the answer's", "x", "y", 2, kPresentationError,
     "Вместо \"x\" " + kRealExpected},
    {&kRealSeqCheck, "numbers: a malformed answer", "1 2", "1 y", 5, kCheckerError,
     "Вместо \"y\" " + kRealExpected + " (ANSWER)"},
    // Numbers of any length, by the same conversion; a comment quotes the first 255 bytes of each.
    {&kRealSeqCheck, "numbers: a 300-character number", "1 " + kLongNumber, "1 0.1", 0, kOk, ""},
    {&kRealSeqCheck, "numbers: a 300-character answer", "0.1000012", kLongNumber, 1, kWrongAnswer,
     FirstCharacters(NumberDifference("1", kLongNumber, "0.1000012", "абсолютная"), 255)},
    {&kRealSeqCheck, "numbers: a number longer than the buffer", std::string(300000, '0') + "7.5", "7.5", 0, kOk, ""},
    {&kRealSeqCheck, "numbers: a long number that is none", kLongNumber + "x", "0.1", 2, kPresentationError,
     FirstCharacters("Вместо \"" + kLongNumber + "x\" " + kRealExpected, 255)},
    {&kRealSeqCheck, "numbers: digits beyond what the steps can hold", "1." + std::string(5000, '0'), "1", 2,
     kPresentationError, FirstCharacters("Вместо \"1." + std::string(5000, '0'), 255)},

    // The problem package format's default output validator, with its default flags (the judge protocol and
    // CMS pass none; the flags: default_check_test.cc).
    {&kDefaultCheck, "default: tokens up to the case of ASCII letters", "Hello  WORLD\r\n", "hello world\n", 0, kOk, ""},
    {&kDefaultCheck, "default: form feed and vertical tab separate tokens", "a\vb\fc\t", "a b c", 0, kOk, ""},
    {&kDefaultCheck, "default: nothing in either", "\n\v", "", 0, kOk, ""},
    {&kDefaultCheck, "default: letters beyond ASCII keep their case", "\x80", "\xA0", 1, kWrongAnswer,
     DefaultDifference("1", "а", "А")},
    {&kDefaultCheck, "default: numbers are strings without a tolerance", "1 2.0", "1 2", 1, kWrongAnswer,
     DefaultDifference("2", "2", "2.0")},
    {&kDefaultCheck, "default: byte 26 is a byte of a token", "a\x1A b\x1A", "a\x1A b\x1A", 0, kOk, ""},
    {&kDefaultCheck, "default: byte 26 is no end of the output", "a\x1A" "b", "a", 1, kWrongAnswer,
     DefaultDifference("1", "a", "a→b")},
    {&kDefaultCheck, "default: the output ends early", "a", "a bc", 1, kWrongAnswer,
     "Слово 2: ожидалось \"bc\", найден конец вывода"},
    {&kDefaultCheck, "default: a token after the last", "a b c", "a b", 1, kWrongAnswer,
     "Слово 3: ожидался конец вывода, найдено \"c\""},
    {&kDefaultCheck, "default: two equal tokens longer than the buffer", kHuge + " x", kHuge + "\nX", 0, kOk, ""},
    {&kDefaultCheck, "default: long tokens are quoted by their first bytes", "x " + k300 + "a", "x " + k300 + "b", 1,
     kWrongAnswer,
     "Слово 2: ожидалось \"" + std::string(96, 'q') + "\"..., найдено \"" + std::string(96, 'q') +
         "\"..., различие в символе 301"},
    {&kDefaultCheck, "default: a long token against a short one", kHuge, "h", 1, kWrongAnswer,
     "Слово 1: ожидалось \"h\", найдено \"" + std::string(96, 'h') + "\"..., различие в символе 2"},

    // Every code a check can report.
    {&kVerdictCodeCheck, "code 0", "\r\n", "", 0, kOk, "", "0"},
    {&kVerdictCodeCheck, "code 0 with output left", "x", "", 2, kPresentationError, kExtraOutput, "0"},
    {&kVerdictCodeCheck, "code 1 with a comment", "", "the comment", 1, kWrongAnswer, "the comment", "1"},
    {&kVerdictCodeCheck, "code 1 without a comment", "", "", 1, kWrongAnswer, "", "1"},
    {&kVerdictCodeCheck, "code 2", "", "format", 2, kPresentationError, "format", "2"},
    {&kVerdictCodeCheck, "code 3", "", "", 5, kCheckerError, "Неверный код результата проверки", "3"},
    {&kVerdictCodeCheck, "code 4", "", "", 5, kCheckerError, "Неверный код результата проверки", "4"},
    {&kVerdictCodeCheck, "code 5", "", "broken", 5, kCheckerError, "broken", "5"},
    {&kVerdictCodeCheck, "code 6", "", "part", 6, "PC" + kPartial, "part", "6"},
    {&kVerdictCodeCheck, "code 7", "", "", 7, "PC1" + kPartial, "", "7"},
    {&kVerdictCodeCheck, "code 16", "", "", 16, "PC10" + kPartial, "", "16"},
    {&kVerdictCodeCheck, "code 43", "", "", 43, "PC37" + kPartial, "", "43"},
    {&kVerdictCodeCheck, "code 106", "", "", 106, "PC100" + kPartial, "", "106"},
    {&kVerdictCodeCheck, "code 107", "", "", 107, "PC101" + kPartial, "", "107"},
    {&kVerdictCodeCheck, "code 127", "", "", 127, "PC121" + kPartial, "", "127"},
    {&kVerdictCodeCheck, "code -1", "", "", -1, "PC-7" + kPartial, "", "-1"},
    {&kVerdictCodeCheck, "code -128", "", "", -128, "PC-134" + kPartial, "", "-128"},
};

}  // namespace

const std::vector<Case>& AllCases() {
  static const std::vector<Case> cases(std::begin(kCases), std::end(kCases));
  return cases;
}

namespace {

class Protocols : public ::testing::TestWithParam<Case> {
 protected:
  TempDir dir;
  std::string input = dir.Write("input.txt", GetParam().input);
  std::string answer = dir.Write("answer.txt", GetParam().answer);
  std::string output = dir.Write("output.txt", GetParam().output);

  std::string Comment() const { return Substitute(GetParam().comment, "ANSWER", answer); }

  // A fresh feedback directory, named with a trailing separator as judging
  // systems name it.
  std::string FeedbackDirectory() const {
    std::filesystem::create_directory(dir.Path("feedback"));
    return dir.Path("feedback") + "/";
  }
};

TEST_P(Protocols, JudgeProtocolOnTheConsole) {
  const Case& c = GetParam();
  const ProgramResult run = RunProgram(c.check->judge, {c.check->judge, input, output, answer});
  EXPECT_EQ(run.exit_status, c.code == 5 ? 5 : static_cast<unsigned char>(c.code));
  EXPECT_EQ(run.standard_output, "");
  EXPECT_EQ(run.error_output, ConsoleReport(c.description, Comment()));
}

TEST_P(Protocols, JudgeProtocolWithAResultFile) {
  const Case& c = GetParam();
  const std::string result = dir.Path("result.txt");
  const ProgramResult run = RunProgram(c.check->judge, {c.check->judge, input, output, answer, result});
  EXPECT_EQ(run.standard_output, "");
  bool exists = false;
  const std::string written = dir.Read("result.txt", &exists);
  if (c.code == 5) {
    EXPECT_EQ(run.exit_status, 5);
    EXPECT_EQ(run.error_output, ConsoleReport(c.description, Comment()));
    EXPECT_FALSE(exists);
  } else {
    EXPECT_EQ(run.exit_status, 0);
    EXPECT_EQ(run.error_output, "");
    EXPECT_EQ(written, ".Result Number = " + std::to_string(c.code) + "\r\n.Result Description = " +
                           Cp866Of(c.description) + "\r\n.Check Comments = " + Cp866OfScreenText(Comment()) + "\r\n");
  }
}

TEST_P(Protocols, ValidatorWithTheOutputFromAFile) {
  const Case& c = GetParam();
  const std::string feedback = FeedbackDirectory();
  const ProgramResult run = RunProgramWithInput(c.check->validator, {c.check->validator, input, answer, feedback},
                                                output);
  const ValidatorOutcome expected = ExpectedValidatorOutcome(c.code, c.description, Comment());
  EXPECT_EQ(run.exit_status, expected.exit_status);
  EXPECT_EQ(run.standard_output, "");
  EXPECT_EQ(run.error_output, expected.error_output);
  EXPECT_EQ(FilesIn(feedback), expected.feedback);
}

TEST_P(Protocols, CmsChecker) {
  const Case& c = GetParam();
  const ProgramResult run = RunProgram(c.check->cms, {c.check->cms, input, answer, output});
  const CmsOutcome expected = ExpectedCmsOutcome(c.code, c.description, Comment());
  EXPECT_EQ(run.exit_status, expected.exit_status);
  EXPECT_EQ(run.standard_output, expected.standard_output);
  EXPECT_EQ(run.error_output, expected.error_output);
}

INSTANTIATE_TEST_SUITE_P(Cases, Protocols, ::testing::ValuesIn(kCases), CaseName);

// The validator's own faults, each a checker error reported on standard error
// (and in judgemessage.txt once the feedback directory is known).
class ValidatorCommandLine : public ::testing::Test {
 protected:
  TempDir dir;
  std::string input = dir.Write("input.txt", "5\n");
  std::string answer = dir.Write("answer.txt", "a b\n");
  std::string output = dir.Write("output.txt", "a b\n");
  std::string feedback = dir.Path("feedback");
  std::string validator = kTokenCheck.validator;

  void SetUp() override { std::filesystem::create_directory(feedback); }

  ProgramResult Run(const std::vector<std::string>& arguments) {
    std::vector<std::string> argv = {validator};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    return RunProgramWithInput(validator, argv, output);
  }
};

TEST_F(ValidatorCommandLine, FewerThanThreeArgumentsShowTheUsage) {
  const std::string usage = "ОШИБКА Тестирующая программа должна вызываться со следующими параметрами:\r\n";
  const std::string arguments = " <input file> <answer file> <feedback dir> < <output file> \r\n";
  for (const std::vector<std::string>& given : {std::vector<std::string>{}, {input}, {input, answer}}) {
    const ProgramResult run = RunProgramWithInput(validator, [&] {
      std::vector<std::string> argv = {"D:\\JURY\\tokencheck-validator.exe"};
      argv.insert(argv.end(), given.begin(), given.end());
      return argv;
    }(), output);
    EXPECT_EQ(run.exit_status, 5) << given.size();
    EXPECT_EQ(run.error_output, usage + "tokencheck-validator.exe" + arguments) << given.size();
  }
  EXPECT_TRUE(FilesIn(feedback).empty());
}

// Before the feedback directory is known a checker error is written nowhere,
// not even in the working directory.
TEST_F(ValidatorCommandLine, NothingIsWrittenBeforeTheFeedbackDirectoryIsKnown) {
  const std::filesystem::path saved = std::filesystem::current_path();
  std::filesystem::current_path(feedback);
  const ProgramResult usage =
      RunProgramWithInput(validator, {"D:\\JURY\\tokencheck-validator.exe", input, answer}, output);
  const ProgramResult missing = Run({input, answer, dir.Path("none")});
  std::filesystem::current_path(saved);
  EXPECT_EQ(usage.exit_status, 5);
  EXPECT_EQ(usage.error_output,
            "ОШИБКА Тестирующая программа должна вызываться со следующими параметрами:\r\n"
            "tokencheck-validator.exe <input file> <answer file> <feedback dir> < <output file> \r\n");
  EXPECT_EQ(missing.exit_status, 5);
  EXPECT_EQ(missing.error_output, "ОШИБКА Нет доступа на запись в каталог " + dir.Path("none") + " \r\n");
  EXPECT_TRUE(FilesIn(feedback).empty());
}

// The real check declares no flags: it takes none.
TEST_F(ValidatorCommandLine, AnyFlagIsACheckerErrorThatNamesIt) {
  validator = kRealCheck.validator;
  for (const std::vector<std::string>& flags :
       {std::vector<std::string>{"case_sensitive"}, {"float_tolerance", "1e-6"}, {""}}) {
    // A fresh feedback directory for each run, as a judging system gives.
    std::filesystem::remove_all(feedback);
    std::filesystem::create_directory(feedback);
    std::vector<std::string> arguments = {input, answer, feedback + "/"};
    arguments.insert(arguments.end(), flags.begin(), flags.end());
    const ProgramResult run = Run(arguments);
    const std::string message = "Неизвестный параметр проверки " + flags[0];
    EXPECT_EQ(run.exit_status, 5) << flags[0];
    EXPECT_EQ(run.error_output, "ОШИБКА " + message + " \r\n") << flags[0];
    EXPECT_EQ(FilesIn(feedback), (std::map<std::string, std::string>{{"judgemessage.txt", "ОШИБКА: " + message + "\n"}}))
        << flags[0];
  }
}

TEST_F(ValidatorCommandLine, TheFeedbackDirectoryMayLackItsTrailingSeparator) {
  output = dir.Write("output.txt", "a c\n");
  const ProgramResult run = Run({input, answer, feedback});
  EXPECT_EQ(run.exit_status, 43);
  EXPECT_EQ(run.error_output, "");
  EXPECT_EQ(FilesIn(feedback), (std::map<std::string, std::string>{
                                   {"judgemessage.txt", "WA Неверный ответ: Слово 2: ожидалось \"b\", найдено \"c\"\n"}}));
}

TEST_F(ValidatorCommandLine, AMissingFeedbackDirectoryIsACheckerErrorEvenWhenAccepted) {
  for (const std::string& missing : {dir.Path("none"), dir.Path("none") + "/", answer}) {
    const ProgramResult run = Run({input, answer, missing});
    EXPECT_EQ(run.exit_status, 5) << missing;
    EXPECT_EQ(run.error_output, "ОШИБКА Нет доступа на запись в каталог " + missing + " \r\n") << missing;
  }
  EXPECT_FALSE(std::filesystem::exists(dir.Path("none")));
}

// A feedback file that cannot be written makes the verdict a checker error,
// reported on standard error only when it is judgemessage.txt itself.
TEST_F(ValidatorCommandLine, AJudgeMessageThatCannotBeWrittenIsACheckerError) {
  std::filesystem::create_directory(feedback + "/judgemessage.txt");
  output = dir.Write("output.txt", "a c\n");
  const ProgramResult rejected = Run({input, answer, feedback + "/"});
  EXPECT_EQ(rejected.exit_status, 5);
  EXPECT_EQ(rejected.error_output, "ОШИБКА Невозможно создать файл " + feedback + "/judgemessage.txt \r\n");

  // The validator's own checker error: the failed message replaces its comment.
  const ProgramResult flagged = Run({input, answer, feedback + "/", "flag"});
  EXPECT_EQ(flagged.exit_status, 5);
  EXPECT_EQ(flagged.error_output, "ОШИБКА Невозможно создать файл " + feedback + "/judgemessage.txt \r\n");

  output = dir.Write("output.txt", "a b\n");
  const ProgramResult accepted = Run({input, answer, feedback + "/"});
  EXPECT_EQ(accepted.exit_status, 42);  // nothing to write
  EXPECT_EQ(accepted.error_output, "");
}

TEST_F(ValidatorCommandLine, AScoreThatCannotBeWrittenIsACheckerErrorInTheJudgeMessage) {
  validator = kVerdictCodeCheck.validator;
  input = dir.Write("input.txt", "9");
  answer = dir.Write("answer.txt", "");
  output = dir.Write("output.txt", "");
  std::filesystem::create_directory(feedback + "/score.txt");
  const ProgramResult run = Run({input, answer, feedback + "/"});
  const std::string message = "Невозможно создать файл " + feedback + "/score.txt";
  EXPECT_EQ(run.exit_status, 5);
  EXPECT_EQ(run.error_output, "ОШИБКА " + message + " \r\n");
  EXPECT_EQ(dir.Read("feedback/judgemessage.txt"), "ОШИБКА: " + message + "\n");
}

// Control bytes of a comment are written to the judges as the console shows
// them: CR and LF stay, every other one is its PC glyph.
TEST_F(ValidatorCommandLine, TheJudgeMessageShowsControlBytesAsGlyphs) {
  validator = kVerdictCodeCheck.validator;
  input = dir.Write("input.txt", "1");
  answer = dir.Write("answer.txt", std::string("a\x01" "b\r\n\x1B[31m\x7F", 11));
  output = dir.Write("output.txt", "");
  const ProgramResult run = Run({input, answer, feedback});
  EXPECT_EQ(run.exit_status, 43);
  EXPECT_EQ(dir.Read("feedback/judgemessage.txt"), "WA Неверный ответ: a☺b\r\n←[31m⌂\n");
}

// A token of the output or the answer that is valid UTF-8 is shown as such to
// the judges (judgemessage.txt, CMS's administrators' line), while every byte
// of the judge protocol's console report and result file stays as it was:
// the console shows each byte as its CP866 glyph, the result file holds the
// bytes. The check's own texts around them are CP866 as ever.
TEST(Utf8Tokens, ShownAsWrittenToTheJudgesAndUnchangedInTheJudgeProtocol) {
  TempDir dir;
  const std::string input = dir.Write("input.txt", "5\n");
  const std::string answer = dir.Write("answer.txt", "да\n");
  const std::string output = dir.Write("output.txt", "нет\n");
  std::filesystem::create_directory(dir.Path("feedback"));
  const std::string difference = "Слово 1: ожидалось \"да\", найдено \"нет\"";

  const ProgramResult validator = RunProgramWithInput(
      kTokenCheck.validator, {kTokenCheck.validator, input, answer, dir.Path("feedback") + "/"}, output);
  EXPECT_EQ(validator.exit_status, 43);
  EXPECT_EQ(dir.Read("feedback/judgemessage.txt"), "WA Неверный ответ: " + difference + "\n");

  const ProgramResult cms = RunProgram(kTokenCheck.cms, {kTokenCheck.cms, input, answer, output});
  EXPECT_EQ(cms.error_output, "translate:wrong\nADMIN_MESSAGE: WA Неверный ответ: " + difference + "\n");

  // The judge protocol: each UTF-8 byte is one CP866 byte, as it always was.
  const std::string cp866_difference =
      Cp866Of("Слово 1: ожидалось \"") + "да" + Cp866Of("\", найдено \"") + "нет" + "\"";
  const ProgramResult console = RunProgram(kTokenCheck.judge, {kTokenCheck.judge, input, output, answer});
  EXPECT_EQ(console.exit_status, 1);
  EXPECT_EQ(console.error_output, "WA Неверный ответ Слово 1: ожидалось \"╨┤╨░\", найдено \"╨╜╨╡╤В\" \r\n");
  const ProgramResult filed =
      RunProgram(kTokenCheck.judge, {kTokenCheck.judge, input, output, answer, dir.Path("result.txt")});
  EXPECT_EQ(filed.exit_status, 0);
  EXPECT_EQ(dir.Read("result.txt"), ".Result Number = 1\r\n.Result Description = " + Cp866Of("WA Неверный ответ") +
                                        "\r\n.Check Comments = " + cp866_difference + "\r\n");
}

// CMS's command line: the input, the answer, the output, and the fourth
// argument of its BatchAndOutput task type; anything else shows the usage.
TEST(CmsCommandLine, ThreeArgumentsOrATaskTypeAfterThem) {
  TempDir dir;
  const std::string input = dir.Write("input.txt", "5\n");
  const std::string answer = dir.Write("answer.txt", "a b\n");
  const std::string output = dir.Write("output.txt", "a b\n");
  const std::string& check = kTokenCheck.cms;
  for (const char* task_type : {"batch", "outputonly"}) {
    const ProgramResult run = RunProgram(check, {check, input, answer, output, task_type});
    EXPECT_EQ(run.exit_status, 0) << task_type;
    EXPECT_EQ(run.standard_output, "1.0\n") << task_type;
  }
  const std::string usage = "ОШИБКА Тестирующая программа должна вызываться со следующими параметрами:\r\n"
                            "tokencheck-cms.exe <input file> <answer file> <output file> \r\n";
  const std::vector<std::string> wrong[] = {
      {}, {input, answer}, {input, answer, output, "other"}, {input, answer, output, "batch", "batch"}};
  for (const std::vector<std::string>& given : wrong) {
    std::vector<std::string> argv = {"D:\\JURY\\tokencheck-cms.exe"};
    argv.insert(argv.end(), given.begin(), given.end());
    const ProgramResult run = RunProgram(check, argv);
    EXPECT_EQ(run.exit_status, 5) << given.size();
    EXPECT_EQ(run.standard_output, "") << given.size();
    EXPECT_EQ(run.error_output, usage) << given.size();
  }
}

// CMS reads the administrators' message as one line and refuses a line with
// a control character or one of U+007F to U+00BF: every control byte shows
// as its glyph, line ends included, and a glyph CMS refuses as '?'.
TEST(CmsAdminMessage, OneLineOfCharactersCmsTakes) {
  TempDir dir;
  const std::string& check = kVerdictCodeCheck.cms;
  const std::string input = dir.Write("input.txt", "1");
  const std::string answer = dir.Write("answer.txt", std::string("a\x01" "b\r\n\t\x14\x15\x7F\xF8\xFA\xFF\xE0", 13));
  const std::string output = dir.Write("output.txt", "");
  const ProgramResult run = RunProgram(check, {check, input, answer, output});
  EXPECT_EQ(run.exit_status, 0);
  EXPECT_EQ(run.standard_output, "0.0\n");
  EXPECT_EQ(run.error_output, "translate:wrong\nADMIN_MESSAGE: WA Неверный ответ: a☺b♪◙○??⌂???р\n");
}

}  // namespace

void ExpectUnopenedFilesAreCheckerErrors(const TempDir& dir, const std::string& file, const std::string& absent) {
  const std::string input = dir.Write("input.txt", "1\n");
  const std::string real_end = kUnexpectedEndReal + " (FILE)";
  struct Case {
    const Check* check;
    bool answer;          // the answer cannot be opened; else the input
    std::string output;   // an empty output would be accepted against an empty answer
    std::string comment;  // FILE stands for the file's name
  } cases[] = {
      {&kRealCheck, true, "1", real_end},
      {&kTokenCheck, true, "", absent + "FILE"},
      {&kRealSeqCheck, true, "", absent + "FILE"},
      {&kVerdictCodeCheck, true, "", absent + "FILE"},
      {&kVerdictCodeCheck, false, "", "Неожиданный конец файла, ожидалось целое число (FILE)"},
  };
  for (const Case& c : cases) {
    const std::string comment = Substitute(c.comment, "FILE", file);
    const std::string what = std::string(c.check->name) + (c.answer ? " answer " : " input ") + file;
    const std::string& in = c.answer ? input : file;
    const std::string answer = c.answer ? file : dir.Write("answer.txt", "");
    const std::string output = dir.Write("output.txt", c.output);
    const ProgramResult judge = RunProgram(c.check->judge, {c.check->judge, in, output, answer});
    EXPECT_EQ(judge.exit_status, 5) << what;
    EXPECT_EQ(judge.error_output, ConsoleReport(kCheckerError, comment)) << what;
    const std::string feedback = dir.Path("feedback-" + std::to_string(&c - cases));
    std::filesystem::remove_all(feedback);
    std::filesystem::create_directory(feedback);
    const ProgramResult validator =
        RunProgramWithInput(c.check->validator, {c.check->validator, in, answer, feedback}, output);
    const ValidatorOutcome expected = ExpectedValidatorOutcome(5, kCheckerError, comment);
    EXPECT_EQ(validator.exit_status, expected.exit_status) << what;
    EXPECT_EQ(validator.error_output, expected.error_output) << what;
    EXPECT_EQ(FilesIn(feedback), expected.feedback) << what;
  }
  // realcheck never reads its input.
  const std::string right = dir.Write("right.txt", "1");
  EXPECT_EQ(RunProgram(kRealCheck.judge, {kRealCheck.judge, file, right, right}).exit_status, 0);
}

namespace {

// An input or answer file that cannot be opened (here a missing one; a loop
// of links in check_protocol_posix_test.cc) is a checker error in every check
// that reads it,
// in both protocols: never taken for an empty file, which would accept an
// empty output. realcheck reads its answer's number at once and ends by its
// unexpected end, as on an empty answer; the checks that first look for the
// answer's end name the file. realcheck never reads its input, so a missing
// input changes nothing there.
TEST(UnopenedTestFiles, AreCheckerErrorsInEveryCheckAndProtocol) {
  TempDir dir;
  const std::string input = dir.Write("input.txt", "1\n");
  const std::string missing = dir.Path("missing.txt");
  ExpectUnopenedFilesAreCheckerErrors(dir, missing, "Отсутствует файл ");
}

// An empty fourth argument names no file, so no result file can be written:
// a checker error, never the console report that three arguments ask for.
TEST(JudgeProtocolCommandLine, AnEmptyResultFileNameIsACheckerError) {
  TempDir dir;
  const std::string input = dir.Write("input.txt", "1\n");
  const std::string answer = dir.Write("answer.txt", "a\n");
  for (const Check* check : {&kRealCheck, &kTokenCheck, &kRealSeqCheck}) {
    const ProgramResult run = RunProgram(check->judge, {check->judge, input, answer, answer, ""});
    EXPECT_EQ(run.exit_status, 5) << check->name;
    EXPECT_EQ(run.error_output, ConsoleReport(kCheckerError, "Невозможно создать файл с результатом проверки ")) << check->name;
    EXPECT_EQ(run.standard_output, "") << check->name;
  }
}

// A feedback file that is the output on standard input, through a hard
// link, is never written: the output is one of the checked files. The
// verdict becomes a checker error, reported on standard error only.
TEST(ValidatorFeedbackFiles, AJudgeMessageLinkedToTheOutputLeavesItAsItWas) {
  TempDir dir;
  const std::string feedback = dir.Path("feedback");
  std::filesystem::create_directory(feedback);
  const std::string input = dir.Write("input.txt", "");
  const std::string answer = dir.Write("answer.txt", "a b");
  const std::string output = dir.Write("output.txt", "a c");
  std::filesystem::create_hard_link(output, feedback + "/judgemessage.txt");
  const std::string& validator = kTokenCheck.validator;
  const ProgramResult run = RunProgramWithInput(validator, {validator, input, answer, feedback}, output);
  EXPECT_EQ(run.exit_status, 5);
  EXPECT_EQ(run.error_output, "ОШИБКА Невозможно создать файл " + feedback + "/judgemessage.txt \r\n");
  EXPECT_EQ(dir.Read("output.txt"), "a c");
}

// The tolerance |a - b| <= 10^-6 * max(1, |b|) at its boundary, with a the
// output's number and b the answer's. E, the tolerance 10^-6 as the nearest
// extended value, is S * 2^-83 with S = 0x8637BD05AF6C69B6 =
// 9671406556917033398 = 9223372036854 * 2^20 + 813494
//                     = 18446744073709 * 2^19 + 289206,
// and lies 0.35 * 2^-83 above 10^-6.
//
// Each number below has at most 19 significant digits and a power of ten
// whose parts (10^(k mod 8) and 10^16) are exact, so it reads as the digits'
// integer N, exact, divided once, correctly rounded, by 10^k. Each pair lies
// within a factor of 2, so a - b is exact too.
//  - b = 0 (absolute): "1e-6" reads as E, equal to the tolerance;
//    "1.0000001e-6" as about E + 10^-13, beyond it.
//  - b = 1 (absolute: |b| = 1 is the last magnitude that is). Above 1 the
//    numbers are 2^-63 apart, so a - 1 = k * 2^-63 = k * 2^20 * 2^-83, within
//    E for k <= 9223372036854. "1.000001" is 1 + 10^-6 with 10^-6 * 2^63 =
//    9223372036854.78 rounded to k = 9223372036855: beyond.
//    "1.0000009999999999999" is 1 + 10^-6 - 10^-19, k = round(9223372036853.85)
//    = 9223372036854: within. Below 1 they are 2^-64 apart, 1 - a =
//    k * 2^-64 is within E for k <= 18446744073709; "0.999999" gives k =
//    round(18446744073709.55) = 18446744073710, beyond, and
//    "0.9999990000000000001" k = round(18446744073707.7) = 18446744073708, within.
//  - b = 2 and b = -2 (relative): the tolerance 2E = S * 2^-82 is exact.
//    Above 2 the numbers are 2^-62 apart, within 2E for k <= 9223372036854:
//    "2.000002" gives round(2 * 10^-6 * 2^62) = 9223372036855, beyond, and
//    "2.000001999999999999" (2 * 10^-6 - 10^-18) round(9223372036850.17) =
//    9223372036850, within. Below 2, 2^-63 apart, within for k <=
//    18446744073709: "1.999998" gives 18446744073710, beyond, and
//    "1.999998000000000001" round(18446744073700.3) = 18446744073700, within.
//  - b = 1000000 (relative): E * 10^6 = 1 + 0.35 * 10^6 * 2^-83 = 1 + 3.6e-20
//    rounds to the tolerance 1 (half a unit above 1 is 2^-64 = 5.4e-20), and
//    the differences 1 are exact: within. "1000001.0000001" reads within
//    2^-45 of 1000001 + 10^-7: beyond.
//  - The tolerance is chosen by the answer's magnitude, never the output's:
//    with b = 1.0000005 and a = 0.9999994999997 the difference 1.0000003 *
//    10^-6 lies within E * b = 1.0000005 * 10^-6 but beyond E; with b =
//    0.9999995 and a = 1.0000005000003 the same difference lies beyond E
//    but within E * a. The gaps, 2 * 10^-13 and 3 * 10^-13, dwarf every
//    rounding (each number reads within 2^-63 of its text, a - b is exact).
struct Boundary {
  const char* output;
  const char* answer;
  bool accepted;
  const char* tolerance;  // that a rejection names
};

const Boundary kBoundaries[] = {
    {"1e-6", "0", true, ""},
    {"-1e-6", "0", true, ""},
    {"1.0000001e-6", "0", false, "абсолютная"},
    {"-1.0000001e-6", "0", false, "абсолютная"},
    {"1.0000009999999999999", "1", true, ""},
    {"1.000001", "1", false, "абсолютная"},
    {"0.9999990000000000001", "1", true, ""},
    {"0.999999", "1", false, "абсолютная"},
    {"2.000001999999999999", "2", true, ""},
    {"2.000002", "2", false, "относительная"},
    {"1.999998000000000001", "2", true, ""},
    {"1.999998", "2", false, "относительная"},
    {"-2.000001999999999999", "-2", true, ""},
    {"-2.000002", "-2", false, "относительная"},
    {"-1.999998000000000001", "-2", true, ""},
    {"-1.999998", "-2", false, "относительная"},
    // The smallest answer above 1, 1 + 2^-63 (what 1 + 10^-19 rounds to), takes the relative tolerance.
    {"2", "1.0000000000000000001", false, "относительная"},
    {"0", "-1.0000000000000000001", false, "относительная"},
    {"1000001", "1000000", true, ""},
    {"999999", "1000000", true, ""},
    {"1000001.0000001", "1000000", false, "относительная"},
    {"999998.9999999", "1000000", false, "относительная"},
    {"0.9999994999997", "1.0000005", true, ""},
    {"-0.9999994999997", "-1.0000005", true, ""},
    {"1.0000005000003", "0.9999995", false, "абсолютная"},
    {"-1.0000005000003", "-0.9999995", false, "абсолютная"},
};

TEST(NumberSequenceTolerance, BoundaryInBothDirectionsOnBothSidesOfOne) {
  TempDir dir;
  const std::string& check = kRealSeqCheck.judge;
  for (const Boundary& b : kBoundaries) {
    // Second in the sequence, after a pair that is equal.
    const std::string output = dir.Write("output.txt", std::string("7 ") + b.output);
    const std::string answer = dir.Write("answer.txt", std::string("7 ") + b.answer);
    const ProgramResult run = RunProgram(check, {check, dir.Write("input.txt", ""), output, answer});
    const std::string expected =
        b.accepted ? "ok  \r\n"
                   : "WA Неверный ответ " + NumberDifference("2", b.answer, b.output, b.tolerance) + " \r\n";
    EXPECT_EQ(run.exit_status, b.accepted ? 0 : 1) << b.output << " against " << b.answer;
    EXPECT_EQ(run.error_output, expected) << b.output << " against " << b.answer;
  }
}

}  // namespace

}  // namespace check_protocol
