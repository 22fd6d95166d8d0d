// The checker with standard error on a pseudo-terminal: colours and the tone
// appear there, and NO_COLOR or a dumb terminal turn the colours off.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <pty.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string>
#include <vector>

#include "tests/run_program.h"
#include "tests/test_files.h"

namespace {

struct TerminalRun {
  int exit_status = -1;
  std::string terminal;  // what reached the terminal, standard error only
};

// Runs the checker with standard error on a raw pseudo-terminal (no line-end
// translation) and standard output on /dev/null.
// TERM is set to `term`, or left as it is when that is null.
TerminalRun RunOnTerminal(const std::vector<std::string>& arguments, const char* no_color,
                          const char* term = nullptr) {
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
    if (term != nullptr) ::setenv("TERM", term, 1);
    ExecuteProgram(REALCHECK_PATH, arguments);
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

const char* const kBrightRed = "\x1b[91m";
const char* const kBrightGreen = "\x1b[92m";
const char* const kDefaultColor = "\x1b[39m";

TEST(EndToEndTerminal, ColoursAndTheToneReachATerminal) {
  TempDir dir;
  const std::string input = dir.Write("in", "1");
  const std::string output = dir.Write("out", "1\n");
  const std::string answer = dir.Write("ans", "1\n");

  const TerminalRun accepted = RunOnTerminal({"realcheck", input, output, answer}, nullptr);
  EXPECT_EQ(accepted.exit_status, 0);
  EXPECT_EQ(accepted.terminal, std::string(kBrightGreen) + "ok" + kDefaultColor + "  \r\n");

  const TerminalRun failed = RunOnTerminal({"realcheck", input, output, dir.Path("missing")}, "");
  EXPECT_EQ(failed.exit_status, 5);
  EXPECT_EQ(failed.terminal, std::string(kBrightRed) + "ОШИБКА\a" + kDefaultColor +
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

TEST(EndToEndTerminal, ADumbTerminalGetsPlainTextAndTheTone) {
  TempDir dir;
  const std::string input = dir.Write("in", "1");
  const std::string output = dir.Write("out", "2\n");
  const TerminalRun wrong = RunOnTerminal({"realcheck", input, output, dir.Write("ans", "1")}, nullptr, "dumb");
  EXPECT_EQ(wrong.exit_status, 1);
  EXPECT_EQ(wrong.terminal, "WA Неверный ответ  \r\n");
  const TerminalRun failed = RunOnTerminal({"realcheck", input, output, dir.Path("missing")}, nullptr, "dumb");
  EXPECT_EQ(failed.exit_status, 5);
  EXPECT_EQ(failed.terminal, "ОШИБКА\a Неожиданный конец файла, ожидалось вещественное число (" +
                                 dir.Path("missing") + ") \r\n");
}

}  // namespace
