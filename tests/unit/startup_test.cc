/*
 * Runs the checker's start-up in a child process and judges it by exit status, console text and
 * result file. Start passes the arguments through CaptureCommandLine and InitializeChecker, in
 * that order, and then reports a wrong answer. That verdict appears only if start-up got through;
 * otherwise the child has already ended with a report of its own. The StartupFiles tests vary
 * which path is missing, unreadable or empty to show which fault is reported first.
 */
#include "framework/protocol.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "platform/command_line.h"
#include "realcheck/check_stream.h"
#include "realcheck/verdict.h"
#include "tests/support/child_process.h"

using namespace realcheck;

namespace {

// Starts the framework with `arguments` (the program's path first); a run
// that gets past start-up reports a wrong answer with the comment "started".
ChildResult Start(std::vector<std::string> arguments) {
  return RunInChild([&] {
    std::vector<char*> argv;
    // The pointers refer to the strings of `arguments`, which is this function's own copy and must
    // not change while they are in use.
    for (std::string& argument : arguments) argv.push_back(argument.data());
    // Ends the array as main's argv ends, and is not counted in the size passed on. With no
    // arguments at all, argv[0] is this null pointer.
    argv.push_back(nullptr);
    CaptureCommandLine(static_cast<int>(arguments.size()), argv.data());
    InitializeChecker();
    ReportVerdict(VerdictWrongAnswer, ShortText("started"));
  });
}

const std::string kUsageLine = "Тестирующая программа должна вызываться со следующими параметрами:\r\n";
const std::string kUsageArguments = " <input file> <output file> <answer file> [<result file>]";

TEST(StartupTest, WrongArgumentCountShowsTheUsage) {
  struct Case {
    std::vector<std::string> arguments;
    // What follows the path's last backslash. A forward slash does not separate, so the Unix path
    // is shown whole, and a path ending in a backslash shows nothing.
    std::string program_shown;
  } cases[] = {
      {{"D:\\JURY\\CHK.EXE", "a", "b"}, "CHK.EXE"},
      {{"D:\\JURY\\CHK.EXE", "a", "b", "c", "d", "e"}, "CHK.EXE"},
      {{"D:\\JURY\\CHK.EXE"}, "CHK.EXE"},
      {{"/usr/local/bin/realcheck", "a"}, "/usr/local/bin/realcheck"},
      {{"C:\\checker\\"}, ""},
      // Started with no arguments at all, not even its own path: the name is
      // the empty argument.
      {{}, ""},
  };
  for (const Case& c : cases) {
    const ChildResult child = Start(c.arguments);
    EXPECT_EQ(child.exit_status, 5);
    EXPECT_EQ(child.error_output, "ОШИБКА " + kUsageLine + c.program_shown + kUsageArguments + " \r\n")
        << (c.arguments.empty() ? "no arguments" : c.arguments[0]);
    EXPECT_EQ(child.standard_output, "");
  }
}

class StartupFiles : public ::testing::Test {
 protected:
  // Must stay the first member: members are initialized in the order of declaration, and the ones
  // below call it.
  TempDir dir;
  std::string input = dir.Write("input", "1\n");
  std::string output = dir.Write("output", "2\n");
  std::string answer = dir.Write("answer", "3\n");
  // Only a name; no file is written under it. The same holds for `result`, so a file found there
  // later was made by the child.
  std::string missing = dir.Path("missing");
  std::string result = dir.Path("result");
};

TEST_F(StartupFiles, ThreeArgumentsReportOnTheConsole) {
  const ChildResult child = Start({"realcheck", input, output, answer});
  // On the console the verdict is also the exit status, 1 for a wrong answer. With a result file
  // the status is 0 and the console stays empty, as the next test shows.
  EXPECT_EQ(child.exit_status, 1);
  EXPECT_EQ(child.error_output, "WA Неверный ответ started \r\n");
}

TEST_F(StartupFiles, FourArgumentsReportInTheResultFile) {
  const ChildResult child = Start({"realcheck", input, output, answer, result});
  EXPECT_EQ(child.exit_status, 0);
  EXPECT_EQ(child.error_output, "");
  bool exists = false;
  dir.Read("result", &exists);
  EXPECT_TRUE(exists);
}

// An empty name is no file: it never stands for "no result file", which
// three arguments are. The streams are not opened.
TEST_F(StartupFiles, AnEmptyResultFileNameIsACheckerError) {
  // The output is missing on purpose: had the streams been opened, the report would be a
  // presentation error with status 2.
  const ChildResult child = Start({"realcheck", input, missing, answer, ""});
  EXPECT_EQ(child.exit_status, 5);
  // The two blanks before the line break stand on either side of the empty name.
  EXPECT_EQ(child.error_output, "ОШИБКА Невозможно создать файл с результатом проверки  \r\n");
}

TEST_F(StartupFiles, MissingInputOrAnswerFileIsNoErrorAtStartUp) {
  // Status 1 is the "started" verdict, so start-up went through without the file.
  EXPECT_EQ(Start({"realcheck", missing, output, answer}).exit_status, 1);
  EXPECT_EQ(Start({"realcheck", input, output, missing}).exit_status, 1);
}

TEST_F(StartupFiles, MissingOutputIsReportedBeforeTheAnswerIsLookedAt) {
  const std::string unreadable_answer = "/proc/self/mem";  // would be a checker error if opened
  // Status 2 instead of 5 proves the order, since this answer file would cause a checker error if
  // it were opened.
  const ChildResult console = Start({"realcheck", input, missing, unreadable_answer});
  EXPECT_EQ(console.exit_status, 2);
  EXPECT_EQ(console.error_output, "PE Неверный формат вывода Отсутствует файл " + missing + " \r\n");

  // The result file's name is known before the streams open.
  const ChildResult filed = Start({"realcheck", input, missing, unreadable_answer, result});
  EXPECT_EQ(filed.exit_status, 0);
  EXPECT_EQ(filed.error_output, "");
  EXPECT_EQ(dir.Read("result"), ".Result Number = 2\r\n.Result Description = PE \x8D\xA5\xA2\xA5\xE0\xAD\xEB\xA9 "
                                "\xE4\xAE\xE0\xAC\xA0\xE2 \xA2\xEB\xA2\xAE\xA4\xA0\r\n.Check Comments = "
                                "\x8E\xE2\xE1\xE3\xE2\xE1\xE2\xA2\xE3\xA5\xE2 \xE4\xA0\xA9\xAB " +
                                    missing + "\r\n");
}

TEST_F(StartupFiles, InputFileFaultsAreCheckerErrorsEvenThoughItIsNeverRead) {
  // This file opens, but reading its first byte fails, so the report is a read error with the name
  // in parentheses. The directory below already fails to open and gets a different message.
  const ChildResult unreadable = Start({"realcheck", "/proc/self/mem", output, answer, result});
  EXPECT_EQ(unreadable.exit_status, 5);
  EXPECT_EQ(unreadable.error_output, "ОШИБКА Ошибка чтения файла (/proc/self/mem) \r\n");
  const ChildResult directory = Start({"realcheck", dir.Path(""), output, answer, result});
  EXPECT_EQ(directory.exit_status, 5);
  EXPECT_EQ(directory.error_output, "ОШИБКА Ошибка открытия файла " + dir.Path("") + " \r\n");
  // The input is opened first, so its fault wins over a missing output.
  const ChildResult before_output = Start({"realcheck", dir.Path(""), missing, answer, result});
  EXPECT_EQ(before_output.exit_status, 5);
  EXPECT_EQ(before_output.error_output, "ОШИБКА Ошибка открытия файла " + dir.Path("") + " \r\n");
  // Starts as true so that only Read can clear it. All three runs above were given a result file
  // name, and none of them may create the file on a checker error.
  bool exists = true;
  dir.Read("result", &exists);
  EXPECT_FALSE(exists);
}

}  // namespace
