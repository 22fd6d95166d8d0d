// The built checker in the situations a judge really runs it in: standard
// streams that are closed or broken, size and descriptor limits, result files
// that alias the test's files or are written by two checkers at once, FIFOs,
// hostile file names and read-only test data. Each run happens in a child
// whose situation is arranged before the checker is started; the exit status,
// standard error, the result file and the test's files are checked after.

#include <dirent.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/run_program.h"
#include "tests/support/test_files.h"

namespace {

const std::string kChecker = REALCHECK_PATH;
const std::string kUnexpectedEnd = "Неожиданный конец файла, ожидалось вещественное число";
const std::string kCannotWriteResult = "ОШИБКА Невозможно создать файл с результатом проверки ";
const std::string kAccepted = ".Result Number = 0\r\n.Result Description = ok\r\n.Check Comments = \r\n";
const std::string kWrongAnswer =
    ".Result Number = 1\r\n.Result Description = " + Cp866Of("WA Неверный ответ") + "\r\n.Check Comments = \r\n";
// A checker that waits longer than this is taken for hung.
constexpr unsigned kHangSeconds = 20;

struct ArrangedRun {
  int exit_status = -1;  // -1 when the checker was ended by a signal
  int signal = 0;
  std::string error_output;  // empty when standard error was arranged elsewhere
};

void ReadAll(int fd, std::string& bytes) {
  char chunk[4096];
  for (;;) {
    const ssize_t count = ::read(fd, chunk, sizeof chunk);
    if (count > 0) {
      bytes.append(chunk, static_cast<std::size_t>(count));
    } else if (count < 0 && errno == EINTR) {
      continue;
    } else {
      return;
    }
  }
}

ArrangedRun Finish(pid_t pid, int error_pipe) {
  ArrangedRun run;
  ReadAll(error_pipe, run.error_output);
  ::close(error_pipe);
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  if (WIFEXITED(status)) run.exit_status = WEXITSTATUS(status);
  if (WIFSIGNALED(status)) run.signal = WTERMSIG(status);
  return run;
}

// Starts the checker with standard error on a pipe, standard input and output
// on /dev/null, and whatever `arrange` changes in the child just before.
pid_t Start(const std::vector<std::string>& arguments, const std::function<void()>& arrange, int& error_pipe) {
  int pipe_ends[2];
  if (::pipe2(pipe_ends, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
  const pid_t pid = ::fork();
  if (pid < 0) throw std::runtime_error("fork failed");
  if (pid == 0) {
    const int null = ::open("/dev/null", O_RDWR);
    ::dup2(null, STDIN_FILENO);
    ::dup2(null, STDOUT_FILENO);
    ::dup2(pipe_ends[1], STDERR_FILENO);
    // Nothing of the test's own stays open, so the checker starts with the
    // three standard descriptors only.
    ::close_range(STDERR_FILENO + 1, ~0u, 0);
    if (arrange) arrange();
    ::alarm(kHangSeconds);
    std::vector<std::string> command = {"realcheck"};
    command.insert(command.end(), arguments.begin(), arguments.end());
    ExecuteProgram(kChecker, command);
    _exit(127);
  }
  ::close(pipe_ends[1]);
  error_pipe = pipe_ends[0];
  return pid;
}

ArrangedRun RunChecker(const std::vector<std::string>& arguments, const std::function<void()>& arrange = {}) {
  int error_pipe = -1;
  const pid_t pid = Start(arguments, arrange, error_pipe);
  return Finish(pid, error_pipe);
}

void Limit(int resource, rlim_t value) {
  const struct rlimit limit = {value, value};
  if (::setrlimit(resource, &limit) != 0) _exit(126);
}

// The test's three files, and a check that none of them changed.
class JudgeEnvironment : public ::testing::Test {
 protected:
  void SetUp() override {
    input = dir.Write("input", "5\n");
    output = dir.Write("output", "3.5\n");
    answer = dir.Write("answer", "3.5\n");
  }

  void ExpectTestFilesUnchanged(const std::string& what) {
    EXPECT_EQ(dir.Read("input"), "5\n") << what;
    EXPECT_EQ(dir.Read("output"), "3.5\n") << what;
    EXPECT_EQ(dir.Read("answer"), "3.5\n") << what;
  }

  TempDir dir;
  std::string input;
  std::string output;
  std::string answer;
  std::string result = dir.Path("result");
};

// A judge that captured standard error and stopped reading it must still
// get the verdict from the exit status.
TEST_F(JudgeEnvironment, AStandardErrorWithoutReaderLeavesTheVerdict) {
  const auto broken_error = [] {
    int pipe_ends[2];
    if (::pipe(pipe_ends) != 0) _exit(126);
    ::close(pipe_ends[0]);
    ::dup2(pipe_ends[1], STDERR_FILENO);
    ::close(pipe_ends[1]);
  };
  struct Case {
    std::string output_bytes;
    std::string answer_name;
    int status;
  } cases[] = {{"3.5", "answer", 0}, {"4", "answer", 1}, {"x", "answer", 2}, {"3.5", "missing", 5}};
  for (const Case& c : cases) {
    const ArrangedRun run = RunChecker({input, dir.Write("output", c.output_bytes), dir.Path(c.answer_name)}, broken_error);
    EXPECT_EQ(run.signal, 0) << c.output_bytes;
    EXPECT_EQ(run.exit_status, c.status) << c.output_bytes;
  }
}

TEST_F(JudgeEnvironment, AFileSizeLimitFailsTheResultFileWithoutKillingTheChecker) {
  const std::string earlier = std::string(100, 'x');
  for (rlim_t limit : {rlim_t{0}, rlim_t{10}}) {
    dir.Write("result", earlier);
    const ArrangedRun run = RunChecker({input, output, answer, result}, [=] { Limit(RLIMIT_FSIZE, limit); });
    EXPECT_EQ(run.signal, 0) << limit;
    EXPECT_EQ(run.exit_status, 5) << limit;
    EXPECT_EQ(run.error_output, kCannotWriteResult + result + " \r\n") << limit;
    // Cut to what got written: never the start of one report over the tail of another.
    EXPECT_EQ(dir.Read("result"), kAccepted.substr(0, limit)) << limit;
  }
  ExpectTestFilesUnchanged("size limit");

  // A console report to a regular file at its limit is dropped; the status stays.
  const std::string console = dir.Write("console", "");
  const ArrangedRun dropped = RunChecker({input, dir.Write("output", "4"), answer}, [&] {
    const int fd = ::open(console.c_str(), O_WRONLY);
    ::dup2(fd, STDERR_FILENO);
    Limit(RLIMIT_FSIZE, 0);
  });
  EXPECT_EQ(dropped.signal, 0);
  EXPECT_EQ(dropped.exit_status, 1);
  EXPECT_EQ(dir.Read("console"), "");
}

// With a standard descriptor closed, the checker's own files would take its
// number, and /dev/stdin, /dev/stdout or /dev/stderr would then name them.
TEST_F(JudgeEnvironment, ClosedStandardDescriptorsNeverStandForTheChecksFiles) {
  struct Case {
    const char* what;
    std::vector<int> closed;
    std::string output_name;  // empty: the output file
    std::string result_name;  // empty: no result file
    int status;
    std::string error_output;
  } cases[] = {
      {"result on /dev/stdout", {0, 1}, "", "/dev/stdout", 0, ""},
      {"result on /dev/stdin", {0}, "", "/dev/stdin", 0, ""},
      {"result on /dev/stderr", {2}, "", "/dev/stderr", 0, ""},
      {"output on /dev/stdin", {0}, "/dev/stdin", "", 2, "PE Неверный формат вывода " + kUnexpectedEnd + " \r\n"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> arguments = {input, c.output_name.empty() ? output : c.output_name, answer};
    if (!c.result_name.empty()) arguments.push_back(c.result_name);
    const std::vector<int> closed = c.closed;
    const ArrangedRun run = RunChecker(arguments, [closed] {
      for (int fd : closed) ::close(fd);
    });
    EXPECT_EQ(run.exit_status, c.status) << c.what;
    EXPECT_EQ(run.error_output, c.error_output) << c.what;
    ExpectTestFilesUnchanged(c.what);
  }
}

TEST_F(JudgeEnvironment, AnOutputThatCannotBeOpenedIsNotMissing) {
  ASSERT_EQ(::symlink("loop-b", dir.Path("loop-a").c_str()), 0);
  ASSERT_EQ(::symlink("loop-a", dir.Path("loop-b").c_str()), 0);
  const std::string cannot_open = "ОШИБКА Ошибка открытия файла ";
  const std::string missing = "PE Неверный формат вывода Отсутствует файл ";
  const std::string too_long = dir.Path(std::string(300, 'n'));
  const std::string under_a_file = output + "/output";
  struct Case {
    const char* what;
    std::string name;
    int most_descriptors;  // 0: no limit
    int status;
    std::string error_output;
  } cases[] = {
      // Standard input, output and error and one more: the input file takes
      // it, and the output finds none. (A dynamically linked checker needs
      // the one more for loading its libraries.)
      {"no descriptor left", output, 4, 5, cannot_open + output + " \r\n"},
      {"a loop of links", dir.Path("loop-a"), 0, 5, cannot_open + dir.Path("loop-a") + " \r\n"},
      // The message is cut at 255 characters, and the console line after a
      // blank at 255 too: 22 of the text and 232 of the name, no line end.
      {"a name too long", too_long, 0, 5, cannot_open + too_long.substr(0, 232)},
      {"a file where a directory should be", under_a_file, 0, 2, missing + under_a_file + " \r\n"},
  };
  for (const Case& c : cases) {
    const int most = c.most_descriptors;
    const ArrangedRun run = RunChecker({input, c.name, answer}, [most] {
      if (most != 0) Limit(RLIMIT_NOFILE, static_cast<rlim_t>(most));
    });
    EXPECT_EQ(run.exit_status, c.status) << c.what;
    EXPECT_EQ(run.error_output, c.error_output) << c.what;
  }
}

TEST_F(JudgeEnvironment, AResultFileThatIsOneOfTheChecksFilesIsLeftAlone) {
  ASSERT_EQ(::link(answer.c_str(), dir.Path("hard-link").c_str()), 0);
  ASSERT_EQ(::symlink(answer.c_str(), dir.Path("symlink").c_str()), 0);
  ASSERT_EQ(::symlink(output.c_str(), dir.Path("output-link").c_str()), 0);
  struct Case {
    const char* what;
    std::string output_name;
    std::string result_name;
  } cases[] = {
      {"the answer file itself", output, answer},
      {"the input file", output, input},
      {"the output file", output, output},
      {"a hard link to the answer", output, dir.Path("hard-link")},
      {"a symbolic link to the answer", output, dir.Path("symlink")},
      {"a symbolic link to the output", output, dir.Path("output-link")},
      {"the output's own name, the output named by a symbolic link", dir.Path("output-link"), output},
      // The verdict comes before the answer file is opened.
      {"the answer after a missing output", dir.Path("no-output"), answer},
  };
  for (const Case& c : cases) {
    const ArrangedRun run = RunChecker({input, c.output_name, answer, c.result_name});
    EXPECT_EQ(run.exit_status, 5) << c.what;
    EXPECT_EQ(run.error_output, kCannotWriteResult + c.result_name + " \r\n") << c.what;
    ExpectTestFilesUnchanged(c.what);
  }
}

// Only a regular file can be one of the checked files: a device such as
// /dev/null named both as the input and as the result file is written as
// any result file is.
TEST_F(JudgeEnvironment, TheNullDeviceAsInputAndResultFileIsWritten) {
  const ArrangedRun run = RunChecker({"/dev/null", output, answer, "/dev/null"});
  EXPECT_EQ(run.exit_status, 0);
  EXPECT_EQ(run.error_output, "");
  ExpectTestFilesUnchanged("the null device");
}

// Two checkers writing one result file at once leave one whole report.
TEST_F(JudgeEnvironment, ConcurrentWritersOfOneResultFileLeaveOneWholeReport) {
  const std::string wrong = dir.Write("wrong", "4\n");
  constexpr int kRounds = 200;
  int torn = 0;
  for (int round = 0; round < kRounds; ++round) {
    int first_pipe = -1;
    int second_pipe = -1;
    const pid_t first = Start({input, output, answer, result}, {}, first_pipe);
    const pid_t second = Start({input, wrong, answer, result}, {}, second_pipe);
    const ArrangedRun first_run = Finish(first, first_pipe);
    const ArrangedRun second_run = Finish(second, second_pipe);
    ASSERT_EQ(first_run.exit_status, 0);
    ASSERT_EQ(second_run.exit_status, 0);
    const std::string report = dir.Read("result");
    if (report != kAccepted && report != kWrongAnswer) ++torn;
  }
  EXPECT_EQ(torn, 0) << "torn reports in " << kRounds << " rounds";
}

std::string LinkTarget(const std::string& link) {
  char target[4096];
  const ssize_t length = ::readlink(link.c_str(), target, sizeof target);
  return length > 0 ? std::string(target, static_cast<std::size_t>(length)) : std::string();
}

// Waits until the checker started as `pid` holds `path` open, so that a
// FIFO's data is not dropped by closing the last writer before the reader
// has opened it. Before the checker has replaced the forked test process,
// the descriptors seen are the test's own.
void WaitUntilOpenedBy(pid_t pid, const std::string& path) {
  const std::string process = "/proc/" + std::to_string(pid);
  char checker[4096];
  if (::realpath(kChecker.c_str(), checker) == nullptr) throw std::runtime_error("no checker at " + kChecker);
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(kHangSeconds);
  while (std::chrono::steady_clock::now() < deadline) {
    DIR* fds = LinkTarget(process + "/exe") == checker ? ::opendir((process + "/fd").c_str()) : nullptr;
    if (fds != nullptr) {
      bool found = false;
      while (const dirent* entry = ::readdir(fds)) {
        if (LinkTarget(process + "/fd/" + entry->d_name) == path) found = true;
      }
      ::closedir(fds);
      if (found) return;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  throw std::runtime_error("the checker never opened " + path);
}

TEST_F(JudgeEnvironment, FifosNeverMakeTheCheckerWait) {
  const std::string fifo = dir.Path("fifo");
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0666), 0);
  struct Case {
    const char* what;
    std::vector<std::string> arguments;
    int status;
    std::string error_output;
  } cases[] = {
      {"input without a writer reads as empty", {fifo, output, answer}, 0, "ok  \r\n"},
      {"output without a writer reads as empty", {input, fifo, answer}, 2,
       "PE Неверный формат вывода " + kUnexpectedEnd + " \r\n"},
      {"answer without a writer reads as empty", {input, output, fifo}, 5,
       "ОШИБКА " + kUnexpectedEnd + " (" + fifo + ") \r\n"},
      {"result without a reader cannot be written", {input, output, answer, fifo}, 5,
       kCannotWriteResult + fifo + " \r\n"},
  };
  for (const Case& c : cases) {
    const ArrangedRun run = RunChecker(c.arguments);
    EXPECT_EQ(run.signal, 0) << c.what;
    EXPECT_EQ(run.exit_status, c.status) << c.what;
    EXPECT_EQ(run.error_output, c.error_output) << c.what;
  }

  // A result FIFO with a reader gets the report.
  const int reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  ASSERT_GE(reader, 0);
  const ArrangedRun to_reader = RunChecker({input, output, answer, fifo});
  EXPECT_EQ(to_reader.exit_status, 0);
  std::string report;
  ReadAll(reader, report);
  ::close(reader);
  EXPECT_EQ(report, kAccepted);

  // An output FIFO whose writer keeps it open is read to the writer's end.
  const int writer = ::open(fifo.c_str(), O_RDWR | O_CLOEXEC);
  ASSERT_GE(writer, 0);
  ASSERT_EQ(::write(writer, "3.5 ", 4), 4);
  int error_pipe = -1;
  const pid_t pid = Start({input, fifo, answer}, {}, error_pipe);
  WaitUntilOpenedBy(pid, fifo);
  ASSERT_EQ(::write(writer, "\n\n", 2), 2);
  ::close(writer);
  const ArrangedRun from_writer = Finish(pid, error_pipe);
  EXPECT_EQ(from_writer.exit_status, 0);
  EXPECT_EQ(from_writer.error_output, "ok  \r\n");
}

// A line end in a name could forge a line of the result file or overwrite
// the console's line; it is shown as '?'.
TEST_F(JudgeEnvironment, LineEndsInNamesCannotAddLines) {
  const std::string forged = dir.Path("out\r\n.Result Number = 0\rok");
  const std::string shown = dir.Path("out??.Result Number = 0?ok");
  const ArrangedRun to_file = RunChecker({input, forged, answer, result});
  EXPECT_EQ(to_file.exit_status, 0);
  EXPECT_EQ(dir.Read("result"), ".Result Number = 2\r\n.Result Description = " + Cp866Of("PE Неверный формат вывода") +
                                    "\r\n.Check Comments = " + Cp866Of("Отсутствует файл ") + shown + "\r\n");
  const ArrangedRun to_console = RunChecker({input, forged, answer});
  EXPECT_EQ(to_console.exit_status, 2);
  EXPECT_EQ(to_console.error_output, "PE Неверный формат вывода Отсутствует файл " + shown + " \r\n");
}

void MakeUnwritable(const std::string& path) {
  if (::geteuid() == 0) {
    ASSERT_EQ(std::system(("chattr +i '" + path + "' 2>/dev/null").c_str()), 0) << "chattr +i is needed as root";
  } else {
    ASSERT_EQ(::chmod(path.c_str(), 0444), 0);
  }
}

void MakeWritable(const std::string& path) {
  if (::geteuid() == 0) {
    EXPECT_EQ(std::system(("chattr -i '" + path + "' 2>/dev/null").c_str()), 0);
  } else {
    EXPECT_EQ(::chmod(path.c_str(), 0644), 0);
  }
}

TEST_F(JudgeEnvironment, ReadOnlyTestDataIsChecked) {
  for (const std::string& path : {input, output, answer}) MakeUnwritable(path);
  const ArrangedRun run = RunChecker({input, output, answer, result});
  for (const std::string& path : {input, output, answer}) MakeWritable(path);
  EXPECT_EQ(run.exit_status, 0);
  EXPECT_EQ(run.error_output, "");
  EXPECT_EQ(dir.Read("result"), kAccepted);
}

TEST_F(JudgeEnvironment, TestDataOnAReadOnlyMountIsChecked) {
  const std::string mounted = dir.Path("mounted");
  ASSERT_EQ(::mkdir(mounted.c_str(), 0755), 0);
  const std::string source = dir.Path("data");
  ASSERT_EQ(::mkdir(source.c_str(), 0755), 0);
  dir.Write("data/input", "5\n");
  dir.Write("data/output", "2.5\n");
  dir.Write("data/answer", "2.5000001\n");
  if (::mount(source.c_str(), mounted.c_str(), nullptr, MS_BIND, nullptr) != 0) {
    GTEST_SKIP() << "cannot make a bind mount here: " << std::strerror(errno);
  }
  if (::mount(nullptr, mounted.c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) != 0) {
    const int error = errno;
    ::umount(mounted.c_str());
    GTEST_SKIP() << "cannot make the bind mount read-only here: " << std::strerror(error);
  }
  const int probe = ::open((mounted + "/answer").c_str(), O_RDWR);
  const int probe_error = errno;
  if (probe >= 0) ::close(probe);
  const ArrangedRun run = RunChecker({mounted + "/input", mounted + "/output", mounted + "/answer", result});
  ::umount(mounted.c_str());
  EXPECT_LT(probe, 0);
  EXPECT_EQ(probe_error, EROFS);
  EXPECT_EQ(run.exit_status, 0);
  EXPECT_EQ(run.error_output, "");
  EXPECT_EQ(dir.Read("result"), kAccepted);
}

}  // namespace
