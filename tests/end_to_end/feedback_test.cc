// What a check tells beyond its verdict, in every protocol: lines for the
// judges, the team's message, scores, the next pass's input and the bytes
// written to the submission. The check does what its input file says
// (feedback_check.cc); each case is one run and everything the judging system
// sees of it.

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "tests/end_to_end/check_protocol_cases.h"
#include "tests/support/run_program.h"
#include "tests/support/test_files.h"

namespace check_protocol {

namespace {

// Runs the three builds of one scripted check and compares everything they leave behind with
// literal expectations. For the validator build, a table of cases feeds a parameterized test, and
// separate tests cover what one row cannot express: long logs, an overlong score, several passes
// over one directory and files that cannot be created. Two smaller tables run the judge and CMS
// builds in plain loops. Every run gets its own files in a TempDir, with the script as input.txt,
// so cases share no state except in the test of passes, which keeps one feedback directory on
// purpose.
const Check kFeedbackCheck{"feedback_check", FEEDBACK_CHECK_PATH, FEEDBACK_CHECK_VALIDATOR_PATH,
                           FEEDBACK_CHECK_CMS_PATH};

using Files = std::map<std::string, std::string>;

// Stands above the case tables because their initializers read it: within one source file such
// objects are initialized in the order of their definitions, so a table placed earlier would use a
// string not yet constructed.
const std::string kUtf8Da = "\xD0\xB4\xD0\xB0";  // "да" in UTF-8

// One run of the validator build. The script is read word by word, so an argument inside it cannot
// hold a blank, and a command that ends the run, such as score or verdict, has to come last.
struct ValidatorCase {
  const char* what;
  std::string script;
  std::string output;  // the submission's output, on standard input
  int exit_status;
  // The complete contents of the feedback directory by file name, so a file that is not listed
  // here fails the case just as a missing or different one does.
  Files feedback;
  // The default lets rows that send nothing to the submission leave this out, and they still check
  // that nothing was sent.
  std::string standard_output = "";  // what the submission was sent
};

// Status 42 is an acceptance, 43 a rejection and 5 a checker error. Several rows pin down an order
// of steps. A real multiplier is rounded before its range is checked: 1.0006 with 3 decimals
// becomes 1.001 and is refused under that spelling. A score of 0.125 with 2 decimals is an exact
// tie and goes to the even 0.12. Scores given as text keep their spelling, as 012.50 does. In "say
// a flush say b verdict 1 c" only "a" arrives, since "b" still waits in the buffer when the
// rejection ends the run.
const ValidatorCase kValidatorCases[] = {
    {"lines for the judges before a rejection's description", "log a log b verdict 1 c", "", 43,
     {{"judgemessage.txt", "a\nb\nWA Неверный ответ: c\n"}}},
    {"an accepted run's lines, and no description", "log a", "", 42, {{"judgemessage.txt", "a\n"}}},
    {"a line quoting UTF-8 shows it", "log " + kUtf8Da, "", 42, {{"judgemessage.txt", "да\n"}}},
    {"a team message with the verdict", "team " + kUtf8Da + " verdict 1 c", "", 43,
     {{"judgemessage.txt", "WA Неверный ответ: c\n"}, {"teammessage.txt", "да\n"}}},
    {"the last team message counts", "team x team y", "", 42, {{"teammessage.txt", "y\n"}}},
    {"no team message with a checker error", "team x verdict 5 boom", "", 5,
     {{"judgemessage.txt", "ОШИБКА: boom\n"}}},
    {"a score as given", "score 012.50", "", 42, {{"score.txt", "012.50\n"}}},
    {"an integer score", "scoreint 37", "", 42, {{"score.txt", "37\n"}}},
    {"a real score rounded to its decimals, ties to even", "scorereal 0.125 2", "", 42, {{"score.txt", "0.12\n"}}},
    {"a negative score is the check's fault", "score -1", "", 5,
     {{"judgemessage.txt", "ОШИБКА: Неверная оценка -1\n"}}},
    {"so is a negative integer", "scoreint -2", "", 5, {{"judgemessage.txt", "ОШИБКА: Неверная оценка -2\n"}}},
    {"an exponent is no decimal", "score 1e5", "", 5, {{"judgemessage.txt", "ОШИБКА: Неверная оценка 1e5\n"}}},
    {"nor is a point alone", "score .", "", 5, {{"judgemessage.txt", "ОШИБКА: Неверная оценка .\n"}}},
    {"nor two points", "score 1.2.3", "", 5, {{"judgemessage.txt", "ОШИБКА: Неверная оценка 1.2.3\n"}}},
    {"a score multiplier", "multiplier .25", "", 42, {{"score_multiplier.txt", ".25\n"}}},
    {"a multiplier of exactly 1", "multiplier 01.000", "", 42, {{"score_multiplier.txt", "01.000\n"}}},
    {"a multiplier just above 1", "multiplier 1.0000000000000000000000001", "", 5,
     {{"judgemessage.txt", "ОШИБКА: Неверная доля оценки 1.0000000000000000000000001\n"}}},
    {"a multiplier of 2", "multiplier 2", "", 5, {{"judgemessage.txt", "ОШИБКА: Неверная доля оценки 2\n"}}},
    {"a real multiplier", "multiplierreal 0.5 3", "", 42, {{"score_multiplier.txt", "0.500\n"}}},
    {"a real multiplier rounding above 1", "multiplierreal 1.0006 3", "", 5,
     {{"judgemessage.txt", "ОШИБКА: Неверная доля оценки 1.001\n"}}},
    {"a real score with too many decimals", "scorereal 1 31", "", 5,
     {{"judgemessage.txt", "ОШИБКА: Неверное число знаков после точки: 31\n"}}},
    {"extra output takes the score away with the acceptance", "score 3", "x", 43,
     {{"judgemessage.txt", "PE Неверный формат вывода: Лишняя информация в выходном файле\n"}}},
    {"the next pass's input with an acceptance", "next 5 next 6", "", 42, {{"nextpass.in", "5\n6\n"}}},
    {"and with a partial verdict, which is accepted too", "next 5 verdict 7 p", "", 42,
     {{"nextpass.in", "5\n"}, {"judgemessage.txt", "PC1 Частично верный ответ: p\n"}, {"score.txt", "1\n"}}},
    {"no next pass after a rejection", "next 5 verdict 1 no", "", 43,
     {{"judgemessage.txt", "WA Неверный ответ: no\n"}}},
    {"nor after a checker error", "next 5 verdict 5 boom", "", 5, {{"judgemessage.txt", "ОШИБКА: boom\n"}}},
    {"nor after extra output", "next 5", "x", 43,
     {{"judgemessage.txt", "PE Неверный формат вывода: Лишняя информация в выходном файле\n"}}},
    {"tokens and lines to the submission", "say hello say world", "", 42, {}, "hello\nworld\n"},
    {"a real number to the submission: the digits of its nearest extended value",
     "sayreal 2.5 0 sayreal -0.0001 2 sayreal 1e-3 30", "", 42, {}, "2\n0.00\n0.000999999999999999999958495386\n"},
    {"a real with too many decimals", "sayreal 1 31", "", 5,
     {{"judgemessage.txt", "ОШИБКА: Неверное число знаков после точки: 31\n"}}},
    {"what was sent before a rejection stays sent", "say a flush say b verdict 1 c", "", 43,
     {{"judgemessage.txt", "WA Неверный ответ: c\n"}}, "a\n"},
    {"a read from the submission sends what waits first", "say a read say b", "reply", 42, {}, "a\nb\n"},
    {"tokens on a line are separated by one blank", "token a token b say c token d end", "", 42, {}, "a b c\nd\n"},
    {"an empty token is nothing, not even its blank", "token a empty end empty token b end", "", 42, {}, "a\nb\n"},
    {"bytes as they are: no blank before them", "raw x token y raw z end", "", 42, {}, "x yz\n"},
    {"an infinity is no number to write", "sayinf", "", 5,
     {{"judgemessage.txt", "ОШИБКА: Вывод значения, не являющегося числом\n"}}},
    {"nor are negative decimals", "sayreal 1 -1", "", 5,
     {{"judgemessage.txt", "ОШИБКА: Неверное число знаков после точки: -1\n"}}},
    {"more than the buffer holds goes out whole, in order", "repeat 20000 abcd end", "", 42, {},
     "abcd" + [] {
       std::string rest;
       // Counts from 1 because the first "abcd" stands before the lambda without a blank. The
       // expected text is 4 + 19999 * 5 + 1 = 100000 bytes, line end included.
       for (int i = 1; i < 20000; ++i) rest += " abcd";
       return rest;
     }() + "\n"},
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// ValidatorCase. Without it a failure would show the parameter as raw bytes instead of the case's
// description.
void PrintTo(const ValidatorCase& c, std::ostream* os) { *os << c.what; }

class ValidatorFeedback : public ::testing::TestWithParam<ValidatorCase> {};

// The validator gets the input, the answer and the feedback directory as arguments, while the
// submission's output comes on standard input. What it prints on standard output is what the
// submission would receive. The three expectations do not stop at the first failure, so a broken
// case shows its status, files and sent bytes together.
TEST_P(ValidatorFeedback, FilesExitStatusAndWhatTheSubmissionWasSent) {
  const ValidatorCase& c = GetParam();
  TempDir dir;
  const std::string input = dir.Write("input.txt", c.script);
  const std::string answer = dir.Write("answer.txt", "");
  const std::string output = dir.Write("output.txt", c.output);
  std::filesystem::create_directory(dir.Path("feedback"));
  const ProgramResult run = RunProgramWithInput(
      kFeedbackCheck.validator, {kFeedbackCheck.validator, input, answer, dir.Path("feedback") + "/"}, output);
  EXPECT_EQ(run.exit_status, c.exit_status);
  EXPECT_EQ(FilesIn(dir.Path("feedback")), c.feedback);
  EXPECT_EQ(run.standard_output, c.standard_output);
}

// Cases are named by their index, because test names may not hold the blanks and punctuation of
// the descriptions. Inserting a row therefore renames all the rows after it.
INSTANTIATE_TEST_SUITE_P(Cases, ValidatorFeedback, ::testing::ValuesIn(kValidatorCases),
                         [](const ::testing::TestParamInfo<ValidatorCase>& info) { return std::to_string(info.index); });

// A long log goes to the judges whole, through every fill of the buffer.
TEST(ValidatorMessages, ALongLogIsWrittenWhole) {
  TempDir dir;
  std::string script;
  std::string log;
  for (int line = 0; line < 40; ++line) {
    const std::string text = std::to_string(line) + std::string(200, 'x');
    script += "log " + text + "\n";
    log += text + "\n";
  }
  std::filesystem::create_directory(dir.Path("feedback"));
  const ProgramResult run = RunProgramWithInput(
      kFeedbackCheck.validator,
      {kFeedbackCheck.validator, dir.Write("input.txt", script + "verdict 1 c"), dir.Write("answer.txt", ""),
       dir.Path("feedback") + "/"},
      dir.Write("output.txt", ""));
  EXPECT_EQ(run.exit_status, 43);
  EXPECT_EQ(dir.Read("feedback/judgemessage.txt"), log + "WA Неверный ответ: c\n");
}

// A score whose digits do not fit a text (255 characters) is no score: cut,
// it would be another number.
TEST(ValidatorScores, AScoreTooLongForATextIsACheckerError) {
  TempDir dir;
  std::filesystem::create_directory(dir.Path("feedback"));
  // Written without an exponent, 1e300 has 301 digits before the point, well over the 255 that
  // fit.
  const ProgramResult run = RunProgramWithInput(
      kFeedbackCheck.validator,
      {kFeedbackCheck.validator, dir.Write("input.txt", "scorereal 1e300 0"), dir.Write("answer.txt", ""),
       dir.Path("feedback") + "/"},
      dir.Write("output.txt", ""));
  EXPECT_EQ(run.exit_status, 5);
  const Files files = FilesIn(dir.Path("feedback"));
  // An assertion rather than an expectation: with no file at all, the lookup below would throw
  // instead of reporting the count.
  ASSERT_EQ(files.size(), 1u);
  const std::string message = files.at("judgemessage.txt");
  // Only the first 19 digits are spelled out. The digits after them belong to the nearest extended
  // value and need not be zeros, as with 1e-3 in the table above.
  const std::string prefix = "ОШИБКА: Неверная оценка 1000000000000000000";
  EXPECT_EQ(message.substr(0, prefix.size()), prefix) << message;
  // The message is the checker error's comment, cut at 255 characters.
  EXPECT_EQ(message, "ОШИБКА: " + FirstCharacters(message.substr(std::string("ОШИБКА: ").size()), 255) + "\n");
}

// The passes of a multi-pass problem share the feedback directory: each adds
// its lines to the messages, and the judging system removes nextpass.in
// before the next pass.
TEST(ValidatorPasses, EachPassAddsToTheMessages) {
  TempDir dir;
  const std::string answer = dir.Write("answer.txt", "");
  const std::string output = dir.Write("output.txt", "");
  const std::string feedback = dir.Path("feedback") + "/";
  std::filesystem::create_directory(feedback);
  // Each call overwrites input.txt with the new script, while the answer, the output and above all
  // the feedback directory stay the same from pass to pass.
  const auto pass = [&](const std::string& script) {
    return RunProgramWithInput(kFeedbackCheck.validator,
                               {kFeedbackCheck.validator, dir.Write("input.txt", script), answer, feedback}, output);
  };
  EXPECT_EQ(pass("log first team one next 2").exit_status, 42);
  EXPECT_EQ(dir.Read("feedback/nextpass.in"), "2\n");
  // Plays the judging system's part between passes. The second pass ends in a rejection, so the
  // final comparison also shows that it leaves no new nextpass.in.
  std::filesystem::remove(feedback + "nextpass.in");
  EXPECT_EQ(pass("log second team two verdict 1 x").exit_status, 43);
  // Team messages add up across passes, one line from each, although within a single run a later
  // message replaces the earlier one.
  EXPECT_EQ(FilesIn(feedback), (Files{{"judgemessage.txt", "first\nsecond\nWA Неверный ответ: x\n"},
                                      {"teammessage.txt", "one\ntwo\n"}}));
}

// A feedback file that cannot be written makes the run a checker error, and
// a next pass's input is never left behind by one.
TEST(ValidatorPasses, AFeedbackFileThatCannotBeWrittenIsACheckerError) {
  struct Blocked {
    const char* file;
    const char* script;
  };
  // Every script begins with "next 1", so input for a next pass is already waiting when the other
  // file turns out to be impossible to create.
  for (const Blocked& blocked : {Blocked{"teammessage.txt", "next 1 team x"}, Blocked{"score.txt", "next 1 score 1"},
                                 Blocked{"score_multiplier.txt", "next 1 multiplier 1"},
                                 Blocked{"nextpass.in", "next 1"}}) {
    TempDir dir;
    const std::string feedback = dir.Path("feedback");
    // A directory standing under the file's own name makes creating the file fail, whatever rights
    // the test runs with. The call creates the feedback directory on the way.
    std::filesystem::create_directories(feedback + "/" + blocked.file);
    const ProgramResult run = RunProgramWithInput(
        kFeedbackCheck.validator,
        {kFeedbackCheck.validator, dir.Write("input.txt", blocked.script), dir.Write("answer.txt", ""), feedback + "/"},
        dir.Write("output.txt", ""));
    const std::string message = "Невозможно создать файл " + feedback + "/" + blocked.file;
    EXPECT_EQ(run.exit_status, 5) << blocked.file;
    // The failure has to appear both on the console and in judgemessage.txt, which is not blocked
    // in any of these cases.
    EXPECT_EQ(run.error_output, ConsoleReport("ОШИБКА", message)) << blocked.file;
    EXPECT_EQ(dir.Read("feedback/judgemessage.txt"), "ОШИБКА: " + message + "\n") << blocked.file;
    // For nextpass.in itself the blocking directory has that name and still exists after the run,
    // so its absence can be checked only in the other cases.
    if (std::string(blocked.file) != "nextpass.in") {
      EXPECT_FALSE(std::filesystem::exists(feedback + "/nextpass.in")) << blocked.file;
    }
  }
}

// The judge protocol has a code and a comment only.
struct OtherCase {
  const char* what;
  std::string script;
  int exit_status;
  std::string standard_output;
  std::string error_output;
};

// These whole console lines are shared by the judge and CMS tables, where an unsupported request
// ends with status 5 and nothing on standard output. They stand before the tables, whose
// initializers copy them.
const std::string kCannotScore = "ОШИБКА Протокол проверки не поддерживает оценку в баллах \r\n";
const std::string kCannotMultiply = "ОШИБКА Протокол проверки не поддерживает долю оценки \r\n";
const std::string kCannotInteract = "ОШИБКА Протокол проверки не поддерживает взаимодействие с решением \r\n";
const std::string kCannotPass = "ОШИБКА Протокол проверки не поддерживает следующий проход \r\n";

// The console line is the verdict, a blank, the comment, a blank and the line end, so an accepted
// run with an empty comment shows two blanks after "ok".
const OtherCase kJudgeCases[] = {
    {"lines for the judges are dropped", "log a verdict 1 c", 1, "", "WA Неверный ответ c \r\n"},
    {"and so is a team message", "team x", 0, "", "ok  \r\n"},
    {"a score is a checker error, never the whole score", "score 5", 5, "", kCannotScore},
    {"and so is a multiplier", "multiplier 0.5", 5, "", kCannotMultiply},
    {"there is no submission to write to", "say x", 5, "", kCannotInteract},
    {"and no next pass", "next x", 5, "", kCannotPass},
};

// Here a rejection also exits with 0: the outcome on standard output, such as 0.0, carries the
// result, and only a checker error gives 5. A team message takes the place of the "translate:"
// line on standard error.
const OtherCase kCmsCases[] = {
    {"a multiplier is the outcome", "multiplier 0.375", 0, "0.375\n", "translate:partial\nADMIN_MESSAGE: ok\n"},
    {"a multiplier of 1 is a success", "multiplier 1.0", 0, "1.0\n", "translate:success\nADMIN_MESSAGE: ok\n"},
    {"the team message is the contestant's line", "team " + kUtf8Da + " verdict 1 c", 0, "0.0\n",
     "да\nADMIN_MESSAGE: WA Неверный ответ: c\n"},
    {"a score in points is a checker error", "score 5", 5, "", kCannotScore},
    {"lines for the judges are dropped", "log a", 0, "1.0\n", "translate:success\nADMIN_MESSAGE: ok\n"},
    {"no submission to write to", "say x", 5, "", kCannotInteract},
    {"and no next pass", "next x", 5, "", kCannotPass},
};

TEST(OtherProtocolsFeedback, TheJudgeProtocol) {
  for (const OtherCase& c : kJudgeCases) {
    TempDir dir;
    // This build takes the output before the answer, while the CMS build below takes the answer
    // before the output. Both files are empty here, so a swap would not show in the results.
    const ProgramResult run = RunProgram(kFeedbackCheck.judge, {kFeedbackCheck.judge, dir.Write("input.txt", c.script),
                                                                dir.Write("output.txt", ""), dir.Write("answer.txt", "")});
    EXPECT_EQ(run.exit_status, c.exit_status) << c.what;
    EXPECT_EQ(run.standard_output, c.standard_output) << c.what;
    EXPECT_EQ(run.error_output, c.error_output) << c.what;
  }
}

TEST(OtherProtocolsFeedback, Cms) {
  for (const OtherCase& c : kCmsCases) {
    TempDir dir;
    const ProgramResult run = RunProgram(kFeedbackCheck.cms, {kFeedbackCheck.cms, dir.Write("input.txt", c.script),
                                                              dir.Write("answer.txt", ""), dir.Write("output.txt", "")});
    // The loop runs all cases inside one test, so each expectation adds the description to tell
    // which case failed.
    EXPECT_EQ(run.exit_status, c.exit_status) << c.what;
    EXPECT_EQ(run.standard_output, c.standard_output) << c.what;
    EXPECT_EQ(run.error_output, c.error_output) << c.what;
  }
}

}  // namespace

}  // namespace check_protocol
