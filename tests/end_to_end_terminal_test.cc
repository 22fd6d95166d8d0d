// The checker with standard error on a pseudo-terminal: colours and the tone
// appear there, and NO_COLOR turns the colours off. The colour of each verdict
// is checked byte for byte, and a partially correct code, which this check
// never reports, through the framework's reporter in a child on a terminal.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <pty.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "framework/short_text.h"
#include "framework/verdict.h"

#include "tests/run_program.h"
#include "tests/test_files.h"

namespace {

struct TerminalRun {
  int exit_status = -1;
  std::string terminal;  // what reached the terminal, standard error only
};

// Runs `body` in a child with standard error on a raw pseudo-terminal (no
// line-end translation) and standard output on /dev/null. TERM names an
// ordinary terminal, whatever the environment the tests run in.
TerminalRun RunBodyOnTerminal(const std::function<void()>& body, const char* no_color) {
  int master = -1;
  int slave = -1;
  struct termios raw;
  ::cfmakeraw(&raw);
  if (::openpty(&master, &slave, nullptr, &raw, nullptr) != 0) throw std::runtime_error("openpty failed");
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::close(master);
    ::dup2(slave, STDERR_FILENO);
    const int null = ::open("/dev/null", O_RDWR);
    ::dup2(null, STDOUT_FILENO);
    ::dup2(null, STDIN_FILENO);
    if (no_color == nullptr) {
      ::unsetenv("NO_COLOR");
    } else {
      ::setenv("NO_COLOR", no_color, 1);
    }
    ::setenv("TERM", "xterm", 1);
    body();
    _exit(127);
  }
  ::close(slave);
  TerminalRun run;
  char chunk[4096];
  for (;;) {
    const ssize_t count = ::read(master, chunk, sizeof chunk);
    if (count > 0) {
      run.terminal.append(chunk, static_cast<std::size_t>(count));
    } else if (count < 0 && errno == EINTR) {
      continue;
    } else {
      break;  // EIO once the checker has closed the terminal
    }
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  ::close(master);
  run.exit_status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

// Runs the checker, as RunBodyOnTerminal does.
TerminalRun RunOnTerminal(const std::vector<std::string>& arguments, const char* no_color) {
  return RunBodyOnTerminal([&] { ExecuteProgram(REALCHECK_PATH, arguments); }, no_color);
}

const std::string kBrightRed = "\x1b[91m";
const std::string kBrightGreen = "\x1b[92m";
const std::string kBrightYellow = "\x1b[93m";
const std::string kBrightCyan = "\x1b[96m";
const std::string kDefaultColor = "\x1b[39m";

TEST(EndToEndTerminal, EachVerdictHasItsColourAndEndsInTheDefaultOne) {
  TempDir dir;
  const std::string input = dir.Write("in", "1");
  const std::string answer = dir.Write("ans", "1\n");
  struct Case {
    const char* what;
    std::string output;  // the contestant's output
    int status;
    std::string terminal;
  } cases[] = {
      {"accepted", "1\n", 0, kBrightGreen + "ok" + kDefaultColor + "  \r\n"},
      {"extra output", "1 2\n", 2,
       kBrightCyan + "PE Неверный формат вывода" + kDefaultColor + " Лишняя информация в выходном файле \r\n"},
      {"wrong answer", "2\n", 1, kBrightRed + "WA Неверный ответ" + kDefaultColor + "  \r\n"},
      {"presentation error", "abc\n", 2,
       kBrightRed + "PE Неверный формат вывода" + kDefaultColor + " Вместо \"abc\" ожидалось вещественное число \r\n"},
  };
  for (const Case& c : cases) {
    const TerminalRun run = RunOnTerminal({"realcheck", input, dir.Write("out", c.output), answer}, nullptr);
    EXPECT_EQ(run.exit_status, c.status) << c.what;
    EXPECT_EQ(run.terminal, c.terminal) << c.what;
  }
}

TEST(EndToEndTerminal, PartiallyCorrectIsYellow) {
  const TerminalRun run = RunBodyOnTerminal([] { ReportVerdict(VerdictPartialBase + 1, ShortText("half")); }, nullptr);
  EXPECT_EQ(run.exit_status, VerdictPartialBase + 1);
  EXPECT_EQ(run.terminal, kBrightYellow + "PC1 Частично верный ответ" + kDefaultColor + " half \r\n");
}

TEST(EndToEndTerminal, ColoursAndTheToneReachATerminal) {
  TempDir dir;
  const std::string input = dir.Write("in", "1");
  const std::string output = dir.Write("out", "1\n");
  const std::string answer = dir.Write("ans", "1\n");

  const TerminalRun accepted = RunOnTerminal({"realcheck", input, output, answer}, nullptr);
  EXPECT_EQ(accepted.exit_status, 0);
  EXPECT_EQ(accepted.terminal, kBrightGreen + "ok" + kDefaultColor + "  \r\n");

  const TerminalRun failed = RunOnTerminal({"realcheck", input, output, dir.Path("missing")}, "");
  EXPECT_EQ(failed.exit_status, 5);
  EXPECT_EQ(failed.terminal, kBrightRed + "ОШИБКА\a" + kDefaultColor +
                                 " Неожиданный конец файла, ожидалось вещественное число (" + dir.Path("missing") +
                                 ") \r\n");
}

TEST(EndToEndTerminal, NoColorLeavesPlainTextAndTheTone) {
  TempDir dir;
  const TerminalRun run = RunOnTerminal({"realcheck", "only", "two"}, "1");
  EXPECT_EQ(run.exit_status, 5);
  EXPECT_EQ(run.terminal,
            "ОШИБКА\a Тестирующая программа должна вызываться со следующими параметрами:\r\n"
            "realcheck <input file> <output file> <answer file> [<result file>] \r\n");
}

}  // namespace
