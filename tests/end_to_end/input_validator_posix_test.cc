// Input validators where POSIX files and processes are needed: the test
// through a pipe (a FIFO whose writer sends it in pieces), and standard
// input that is closed, a directory or open for writing only, which are
// faults of the validator's surroundings, never a verdict on the test.

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/run_program.h"
#include "tests/support/test_files.h"

namespace {

const std::string kExample = EXAMPLE_INPUT_VALIDATOR_PATH;

// Runs the example validator with its standard input a FIFO that another
// thread writes `bytes` into, `chunk` bytes at a time, and then closes.
ProgramResult RunWithPipedTest(const std::string& bytes, std::size_t chunk) {
  ::signal(SIGPIPE, SIG_IGN);
  TempDir dir;
  const std::string fifo = dir.Path("test.fifo");
  if (::mkfifo(fifo.c_str(), 0600) != 0) throw std::runtime_error("mkfifo failed");
  std::thread writer([&] {
    const int fd = ::open(fifo.c_str(), O_WRONLY);
    if (fd < 0) return;
    for (std::size_t at = 0; at < bytes.size(); at += chunk) {
      const std::size_t size = std::min(chunk, bytes.size() - at);
      if (::write(fd, bytes.data() + at, size) != static_cast<ssize_t>(size)) break;
      ::usleep(100);
    }
    ::close(fd);
  });
  ProgramResult run = RunProgramWithInput(kExample, {kExample}, fifo);
  writer.join();
  return run;
}

TEST(InputValidatorPipe, TheTestFromAPipeInPieces) {
  const std::string valid = "5\n1000000000 20 300 4000 5\nabcdefghijklmnopqrstuvwxyz\n";
  for (std::size_t chunk : {std::size_t{1}, std::size_t{3}, std::size_t{64}}) {
    const ProgramResult run = RunWithPipedTest(valid, chunk);
    EXPECT_EQ(run.exit_status, 42) << chunk;
    EXPECT_EQ(run.error_output, "") << chunk;
    const ProgramResult faulty = RunWithPipedTest("3\n7 8 7\nabc\n", chunk);
    EXPECT_EQ(faulty.exit_status, 43) << chunk;
    EXPECT_EQ(faulty.error_output, "Строка 2, столбец 5, a[3]: ожидалось число, не равное элементу 1, найдено \"7\"\n")
        << chunk;
  }
  // Far more than one read of the buffer, whole.
  const std::string longest(100000, 'z');
  const ProgramResult long_line = RunWithPipedTest("1\n1\n" + longest + "\n", 4096);
  EXPECT_EQ(long_line.exit_status, 42) << long_line.error_output;
}

struct Environment {
  const char* what;
  std::function<void()> arrange;  // run in the child before the validator starts
};

// Runs the example validator with standard error captured and standard
// input as `arrange` leaves it.
ProgramResult RunArranged(const std::function<void()>& arrange) {
  int error_pipe[2];
  if (::pipe(error_pipe) != 0) throw std::runtime_error("pipe failed");
  const pid_t pid = ::fork();
  if (pid < 0) throw std::runtime_error("fork failed");
  if (pid == 0) {
    ::dup2(error_pipe[1], STDERR_FILENO);
    ::close(error_pipe[0]);
    ::close(error_pipe[1]);
    const int null = ::open("/dev/null", O_WRONLY);
    ::dup2(null, STDOUT_FILENO);
    ::close(null);
    arrange();
    ::alarm(10);
    ExecuteProgram(kExample, {kExample});
    _exit(127);
  }
  ::close(error_pipe[1]);
  ProgramResult run;
  char chunk[4096];
  ssize_t count;
  while ((count = ::read(error_pipe[0], chunk, sizeof chunk)) > 0) run.error_output.append(chunk, static_cast<std::size_t>(count));
  ::close(error_pipe[0]);
  int status = 0;
  ::waitpid(pid, &status, 0);
  run.exit_status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

TEST(InputValidatorEnvironment, AStandardInputThatCannotBeReadIsNoVerdict) {
  TempDir dir;
  const std::string directory = dir.Path("");
  const std::string file = dir.Write("test.in", "1\n1\na\n");
  struct Case {
    const char* what;
    std::function<void()> arrange;
    std::string error_output;
  } cases[] = {
      {"closed", [] { ::close(STDIN_FILENO); }, "ОШИБКА Ошибка открытия файла стандартный ввод \r\n"},
      {"a directory",
       [&directory] {
         const int fd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY);
         ::dup2(fd, STDIN_FILENO);
       },
       "ОШИБКА Ошибка открытия файла стандартный ввод \r\n"},
      {"open for writing only",
       [&file] {
         const int fd = ::open(file.c_str(), O_WRONLY);
         ::dup2(fd, STDIN_FILENO);
       },
       "ОШИБКА Ошибка чтения файла \r\n"},
  };
  for (const Case& c : cases) {
    const ProgramResult run = RunArranged(c.arrange);
    EXPECT_EQ(run.exit_status, 5) << c.what;
    EXPECT_EQ(run.error_output, c.error_output) << c.what;
  }
  // The same file open for reading is a valid test.
  const ProgramResult readable = RunArranged([&file] {
    const int fd = ::open(file.c_str(), O_RDONLY);
    ::dup2(fd, STDIN_FILENO);
  });
  EXPECT_EQ(readable.exit_status, 42) << readable.error_output;
}

}  // namespace
