// The output validator where POSIX files and processes are needed: the output
// through a pipe (a FIFO, as a judging system's pipe from the contestant's
// program), a feedback directory that cannot be written even by root, and a
// feedback file that is a link to the answer file.

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

#include "tests/end_to_end/check_protocol_cases.h"
#include "tests/support/child_process.h"
#include "tests/support/run_program.h"
#include "tests/support/terminal_run.h"
#include "tests/support/test_files.h"

namespace check_protocol {

namespace {

// Runs the validator with its standard input a FIFO that another thread
// writes `bytes` into and then closes. A validator that ends before reading
// everything only makes the writer's rest fail.
ProgramResult RunWithPipedOutput(const std::string& validator, const std::vector<std::string>& arguments,
                                 const TempDir& dir, const std::string& bytes) {
  ::signal(SIGPIPE, SIG_IGN);
  const std::string fifo = dir.Path("output.fifo");
  if (::mkfifo(fifo.c_str(), 0600) != 0) throw std::runtime_error("mkfifo failed");
  std::thread writer([&] {
    const int fd = ::open(fifo.c_str(), O_WRONLY);  // waits for the validator's end
    if (fd < 0) return;
    std::size_t written = 0;
    while (written < bytes.size()) {
      const ssize_t count = ::write(fd, bytes.data() + written, bytes.size() - written);
      if (count <= 0) break;
      written += static_cast<std::size_t>(count);
    }
    ::close(fd);
  });
  ProgramResult run = RunProgramWithInput(validator, arguments, fifo);
  writer.join();
  return run;
}

class PipedProtocols : public ::testing::TestWithParam<Case> {};

TEST_P(PipedProtocols, ValidatorWithTheOutputFromAPipe) {
  const Case& c = GetParam();
  TempDir dir;
  const std::string input = dir.Write("input.txt", c.input);
  const std::string answer = dir.Write("answer.txt", c.answer);
  std::filesystem::create_directory(dir.Path("feedback"));
  const std::string feedback = dir.Path("feedback") + "/";
  const ProgramResult run =
      RunWithPipedOutput(c.check->validator, {c.check->validator, input, answer, feedback}, dir, c.output);
  const ValidatorOutcome expected =
      ExpectedValidatorOutcome(c.code, c.description, Substitute(c.comment, "ANSWER", answer));
  EXPECT_EQ(run.exit_status, expected.exit_status);
  EXPECT_EQ(run.error_output, expected.error_output);
  EXPECT_EQ(FilesIn(feedback), expected.feedback);
}

INSTANTIATE_TEST_SUITE_P(Cases, PipedProtocols, ::testing::ValuesIn(AllCases()), CaseName);

// Root may write into any directory by its mode, but not into an immutable
// one: the start-up finds that out even for a run that would be accepted.
TEST(ValidatorFeedbackDirectory, AnImmutableDirectoryIsACheckerErrorEvenWhenAccepted) {
  TempDir dir;
  const std::string feedback = dir.Path("feedback");
  std::filesystem::create_directory(feedback);
  const std::string input = dir.Write("input.txt", "");
  const std::string answer = dir.Write("answer.txt", "a");
  const std::string output = dir.Write("output.txt", "a");
  ASSERT_EQ(std::system(("chattr +i '" + feedback + "' 2>/dev/null").c_str()), 0) << "chattr +i is needed as root";
  const std::string& validator = kTokenCheck.validator;
  const ProgramResult run = RunProgramWithInput(validator, {validator, input, answer, feedback + "/"}, output);
  EXPECT_EQ(std::system(("chattr -i '" + feedback + "' 2>/dev/null").c_str()), 0);
  EXPECT_EQ(run.exit_status, 5);
  EXPECT_EQ(run.error_output, "ОШИБКА Нет доступа на запись в каталог " + feedback + "/ \r\n");
  EXPECT_TRUE(FilesIn(feedback).empty());
}

// A file that root may write and search by its mode is still no directory.
TEST(ValidatorFeedbackDirectory, AnExecutableFileIsNoFeedbackDirectory) {
  TempDir dir;
  const std::string feedback = dir.Write("feedback", "");
  std::filesystem::permissions(feedback, std::filesystem::perms::owner_all);
  const std::string input = dir.Write("input.txt", "");
  const std::string answer = dir.Write("answer.txt", "a");
  const std::string output = dir.Write("output.txt", "a");
  const std::string& validator = kTokenCheck.validator;
  const ProgramResult run = RunProgramWithInput(validator, {validator, input, answer, feedback}, output);
  EXPECT_EQ(run.exit_status, 5);
  EXPECT_EQ(run.error_output, "ОШИБКА Нет доступа на запись в каталог " + feedback + " \r\n");
}

// The feedback file's path, "/" and "judgemessage.txt" joined to the
// directory, must fit 4096 bytes with its NUL: a directory of 4078 bytes is
// the longest that does.
TEST(ValidatorFeedbackDirectory, TheLongestDirectoryWhoseFilesFitIsUsed) {
  TempDir dir;
  const std::string input = dir.Write("input.txt", "");
  const std::string answer = dir.Write("answer.txt", "a");
  const std::string output = dir.Write("output.txt", "b");
  const std::string& validator = kTokenCheck.validator;
  // 4096 bytes of path: the directory, a separator, the longest feedback
  // file's name (score_multiplier.txt) and the NUL.
  constexpr std::size_t kLongest = 4096 - 1 - 20 - 1;
  for (const std::size_t length : {kLongest, kLongest + 1}) {
    // Directories of up to 200 bytes each; none may be left empty at the end.
    std::string feedback = dir.Path(length == kLongest ? "fits" : "too-long");
    if ((length - feedback.size()) % 201 == 1) feedback.push_back('d');
    while (feedback.size() < length) {
      const std::size_t room = length - feedback.size() - 1;
      feedback.push_back('/');
      feedback.append(std::min<std::size_t>(200, room), 'd');
    }
    ASSERT_EQ(feedback.size(), length);
    std::filesystem::create_directories(feedback);
    const ProgramResult run = RunProgramWithInput(validator, {validator, input, answer, feedback}, output);
    if (length == kLongest) {
      EXPECT_EQ(run.exit_status, 43);
      EXPECT_EQ(run.error_output, "");
      const std::string message = "WA Неверный ответ: Слово 1: ожидалось \"a\", найдено \"b\"\n";
      EXPECT_EQ(FilesIn(feedback), (std::map<std::string, std::string>{{"judgemessage.txt", message}}));
    } else {
      EXPECT_EQ(run.exit_status, 5);
      EXPECT_EQ(run.error_output, ConsoleReport("ОШИБКА", "Нет доступа на запись в каталог " + feedback));
      EXPECT_TRUE(FilesIn(feedback).empty());
    }
  }
}

// A feedback file that names the answer file, through a link, is never
// written: the verdict becomes a checker error on standard error only.
TEST(ValidatorFeedbackDirectory, AFeedbackFileLinkedToTheAnswerLeavesItAsItWas) {
  TempDir dir;
  const std::string feedback = dir.Path("feedback");
  std::filesystem::create_directory(feedback);
  const std::string input = dir.Write("input.txt", "");
  const std::string answer = dir.Write("answer.txt", "a b");
  const std::string output = dir.Write("output.txt", "a c");
  std::filesystem::create_symlink(answer, feedback + "/judgemessage.txt");
  const std::string& validator = kTokenCheck.validator;
  const ProgramResult run = RunProgramWithInput(validator, {validator, input, answer, feedback}, output);
  EXPECT_EQ(run.exit_status, 5);
  EXPECT_EQ(run.error_output, "ОШИБКА Невозможно создать файл " + feedback + "/judgemessage.txt \r\n");
  EXPECT_EQ(dir.Read("answer.txt"), "a b");
}

// A feedback file is never reached through a symbolic link, wherever it
// leads: to a file outside the feedback directory (any file the judge's user
// may write), to one that is not there yet (which would be created), or to
// the output on standard input. The run is a checker error and nothing is
// written.
TEST(ValidatorFeedbackDirectory, ASymbolicLinkInItIsNeverFollowed) {
  TempDir dir;
  const std::string input = dir.Write("input.txt", "");
  const std::string answer = dir.Write("answer.txt", "a b");
  const std::string output = dir.Write("output.txt", "a c");
  const std::string outside = dir.Write("outside.txt", "the judge's own file");
  struct Case {
    const char* what;
    std::string target;
  } cases[] = {
      {"a file outside", outside},
      {"a file not there yet", dir.Path("created.txt")},
      {"the output on standard input", output},
  };
  const std::string& validator = kTokenCheck.validator;
  for (const Case& c : cases) {
    const std::string feedback = dir.Path(std::string("feedback-") + std::to_string(&c - cases));
    std::filesystem::create_directory(feedback);
    std::filesystem::create_symlink(c.target, feedback + "/judgemessage.txt");
    const ProgramResult run = RunProgramWithInput(validator, {validator, input, answer, feedback}, output);
    EXPECT_EQ(run.exit_status, 5) << c.what;
    EXPECT_EQ(run.error_output, "ОШИБКА Невозможно создать файл " + feedback + "/judgemessage.txt \r\n") << c.what;
  }
  EXPECT_EQ(dir.Read("outside.txt"), "the judge's own file");
  EXPECT_EQ(dir.Read("output.txt"), "a c");
  EXPECT_FALSE(std::filesystem::exists(dir.Path("created.txt")));
  // A score file too.
  const std::string feedback = dir.Path("feedback-score");
  std::filesystem::create_directory(feedback);
  std::filesystem::create_symlink(outside, feedback + "/score.txt");
  const std::string& scored = kVerdictCodeCheck.validator;
  const ProgramResult run = RunProgramWithInput(scored, {scored, dir.Write("code.txt", "9"), answer, feedback}, output);
  EXPECT_EQ(run.exit_status, 5);
  EXPECT_EQ(run.error_output, "ОШИБКА Невозможно создать файл " + feedback + "/score.txt \r\n");
  EXPECT_EQ(dir.Read("outside.txt"), "the judge's own file");
}

// A standard input closed when the validator starts holds no output at all,
// which is not an empty output: a checker error, never a rejection.
TEST(ValidatorStandardInput, AClosedStandardInputIsACheckerError) {
  TempDir dir;
  const std::string feedback = dir.Path("feedback");
  std::filesystem::create_directory(feedback);
  const std::string input = dir.Write("input.txt", "");
  const std::string answer = dir.Write("answer.txt", "a");
  const std::string& validator = kTokenCheck.validator;
  const TerminalRun run = RunBodyOnTerminal(
      [&] {
        ::close(STDIN_FILENO);
        ExecuteProgram(validator, {validator, input, answer, feedback});
      },
      nullptr);
  const std::string message = "Ошибка открытия файла стандартный ввод";
  EXPECT_EQ(run.exit_status, 5);
  EXPECT_EQ(run.terminal, "\x1b[91mОШИБКА\a\x1b[39m " + message + " \r\n");
  EXPECT_EQ(FilesIn(feedback),
            (std::map<std::string, std::string>{{"judgemessage.txt", "ОШИБКА: " + message + "\n"}}));
}

// A file that is there but cannot be opened (a loop of links here; as root
// no access mode keeps a file from being read) is no empty file either.
TEST(UnopenedTestFiles, AFileThatCannotBeOpenedIsACheckerErrorInEveryCheck) {
  TempDir dir;
  const std::string loop = dir.Path("loop.txt");
  ASSERT_EQ(::symlink("loop.txt", loop.c_str()), 0);
  ExpectUnopenedFilesAreCheckerErrors(dir, loop, "Ошибка открытия файла ");
}

// Standard input that is a directory cannot be read as data: the checker
// error names the stream, also to the judges.
TEST(ValidatorStandardInput, ADirectoryIsACheckerErrorThatNamesStandardInput) {
  TempDir dir;
  const std::string feedback = dir.Path("feedback");
  std::filesystem::create_directory(feedback);
  const std::string output = dir.Path("output");
  std::filesystem::create_directory(output);
  const std::string input = dir.Write("input.txt", "");
  const std::string answer = dir.Write("answer.txt", "a");
  const std::string& validator = kTokenCheck.validator;
  const ProgramResult run = RunProgramWithInput(validator, {validator, input, answer, feedback}, output);
  const std::string message = "Ошибка открытия файла стандартный ввод";
  EXPECT_EQ(run.exit_status, 5);
  EXPECT_EQ(run.error_output, "ОШИБКА " + message + " \r\n");
  EXPECT_EQ(FilesIn(feedback),
            (std::map<std::string, std::string>{{"judgemessage.txt", "ОШИБКА: " + message + "\n"}}));
}

// The validator's checker error on a terminal: light red with the tone, then
// the default colour, as the judge protocol shows it.
TEST(ValidatorOnATerminal, ACheckerErrorIsLightRedWithTheTone) {
  TempDir dir;
  const std::string feedback = dir.Path("feedback");
  std::filesystem::create_directory(feedback);
  const std::string input = dir.Write("input.txt", "");
  const std::string answer = dir.Write("answer.txt", "a");
  const std::string& validator = kTokenCheck.validator;
  const TerminalRun run = RunBodyOnTerminal(
      [&] { ExecuteProgram(validator, {validator, input, answer, feedback, "flag"}); }, nullptr);
  EXPECT_EQ(run.exit_status, 5);
  EXPECT_EQ(run.terminal, "\x1b[91mОШИБКА\a\x1b[39m Неизвестный параметр проверки flag \r\n");
}

}  // namespace

}  // namespace check_protocol

namespace check_protocol {

namespace {

// An outcome that cannot be written to CMS is a failure of the checker, never
// a verdict: exit status 5, the reason on standard error.
TEST(CmsOutcome, AnOutcomeThatCannotBeWrittenIsACheckerError) {
  TempDir dir;
  const std::string input = dir.Write("input.txt", "");
  const std::string answer = dir.Write("answer.txt", "3.5");
  const std::string output = dir.Write("output.txt", "3.5");
  const std::string& check = kRealCheck.cms;
  const ChildResult run = RunInChild([&] {
    const int full = ::open("/dev/full", O_WRONLY);
    if (full < 0 || ::dup2(full, STDOUT_FILENO) < 0) std::_Exit(98);
    ExecuteProgram(check, {check, input, answer, output});
    std::_Exit(97);
  });
  EXPECT_EQ(run.exit_status, 5);
  EXPECT_EQ(run.error_output, "ОШИБКА Ошибка записи в стандартный вывод \r\n");
}

// Written only in part (a file-size limit of two bytes) is not written.
// Standard error is the null device here, which the limit does not reach.
TEST(CmsOutcome, AnOutcomeWrittenInPartIsACheckerError) {
  TempDir dir;
  const std::string input = dir.Write("input.txt", "");
  const std::string answer = dir.Write("answer.txt", "3.5");
  const std::string output = dir.Write("output.txt", "3.5");
  const std::string outcome = dir.Path("outcome.txt");
  const std::string& check = kRealCheck.cms;
  const ChildResult run = RunInChild([&] {
    const int file = ::open(outcome.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const int null_device = ::open("/dev/null", O_WRONLY);
    const struct rlimit limit = {2, 2};
    if (file < 0 || null_device < 0 || ::dup2(file, STDOUT_FILENO) < 0 || ::dup2(null_device, STDERR_FILENO) < 0 ||
        ::setrlimit(RLIMIT_FSIZE, &limit) != 0) {
      std::_Exit(98);
    }
    ExecuteProgram(check, {check, input, answer, output});
    std::_Exit(97);
  });
  EXPECT_EQ(run.exit_status, 5);
  EXPECT_EQ(dir.Read("outcome.txt"), "1.");
}

// The feedback files a check adds to or makes: a stale next pass's input is
// replaced, never added to; one that is a link to the answer file only loses
// its name; a message file that is a symbolic link is never followed.
TEST(ValidatorFeedbackFiles, StaleLinkedAndSymbolicFeedbackFiles) {
  const std::string validator = FEEDBACK_CHECK_VALIDATOR_PATH;
  TempDir dir;
  const std::string answer = dir.Write("answer.txt", "the answer\n");
  const std::string output = dir.Write("output.txt", "");
  const std::string feedback = dir.Path("feedback");
  const auto run = [&](const std::string& script) {
    return RunProgramWithInput(validator, {validator, dir.Write("input.txt", script), answer, feedback + "/"}, output);
  };
  std::filesystem::create_directory(feedback);

  dir.Write("feedback/nextpass.in", "stale input of an earlier run\n");
  EXPECT_EQ(run("next 5").exit_status, 42);
  EXPECT_EQ(dir.Read("feedback/nextpass.in"), "5\n");

  std::filesystem::remove(feedback + "/nextpass.in");
  std::filesystem::create_hard_link(answer, feedback + "/nextpass.in");
  EXPECT_EQ(run("next 6").exit_status, 42);
  EXPECT_EQ(dir.Read("feedback/nextpass.in"), "6\n");
  EXPECT_EQ(dir.Read("answer.txt"), "the answer\n");

  std::filesystem::remove(feedback + "/nextpass.in");
  std::filesystem::create_symlink(answer, feedback + "/teammessage.txt");
  const ProgramResult linked = run("team x");
  EXPECT_EQ(linked.exit_status, 5);
  EXPECT_EQ(linked.error_output, ConsoleReport(kCheckerError, "Невозможно создать файл " + feedback + "/teammessage.txt"));
  EXPECT_EQ(dir.Read("answer.txt"), "the answer\n");

  // A message file that is a hard link to the answer is the answer itself.
  std::filesystem::remove(feedback + "/teammessage.txt");
  std::filesystem::create_hard_link(answer, feedback + "/teammessage.txt");
  EXPECT_EQ(run("team x").exit_status, 5);
  EXPECT_EQ(dir.Read("answer.txt"), "the answer\n");
}

}  // namespace

}  // namespace check_protocol
