// The built checker in the situations a judge really runs it in: standard
// streams that are closed or broken, size and descriptor limits, result files
// that alias the test's files or are written by two checkers at once, FIFOs,
// hostile file names and read-only test data. Each run happens in a child
// whose situation is arranged before the checker is started; the exit status,
// standard error, the result file and the test's files are checked after.

#include <dirent.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <random>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/run_program.h"
#include "tests/support/test_files.h"

namespace {

const std::string kChecker = REALCHECK_PATH;
// Every shipped check, in both protocols.
const std::vector<std::string> kShippedJudgeChecks = {REALCHECK_PATH, TOKENCHECK_PATH, REALSEQCHECK_PATH,
                                                      DEFAULTCHECK_PATH};
const std::vector<std::string> kShippedValidators = {REALCHECK_VALIDATOR_PATH, TOKENCHECK_VALIDATOR_PATH,
                                                     REALSEQCHECK_VALIDATOR_PATH, DEFAULTCHECK_VALIDATOR_PATH};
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

// Starts `program` (the checker unless named) with standard error on a pipe,
// standard input and output on /dev/null, and whatever `arrange` changes in
// the child just before.
pid_t Start(const std::vector<std::string>& arguments, const std::function<void()>& arrange, int& error_pipe,
            const std::string& program = kChecker) {
  int pipe_ends[2];
  if (::pipe2(pipe_ends, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
  const pid_t pid = ::fork();
  if (pid < 0) throw std::runtime_error("fork failed");
  if (pid == 0) {
    const int null = ::open("/dev/null", O_RDWR);
    ::dup2(null, STDIN_FILENO);
    ::dup2(null, STDOUT_FILENO);
    ::dup2(pipe_ends[1], STDERR_FILENO);
    if (arrange) arrange();
    // Nothing of the test's own stays open, nor what `arrange` opened to put
    // on a standard descriptor, so the checker starts with the three
    // standard descriptors only.
    ::close_range(STDERR_FILENO + 1, ~0u, 0);
    ::alarm(kHangSeconds);
    std::vector<std::string> command = {program};
    command.insert(command.end(), arguments.begin(), arguments.end());
    ExecuteProgram(program, command);
    _exit(127);
  }
  ::close(pipe_ends[1]);
  error_pipe = pipe_ends[0];
  return pid;
}

ArrangedRun RunChecker(const std::vector<std::string>& arguments, const std::function<void()>& arrange = {},
                       const std::string& program = kChecker) {
  int error_pipe = -1;
  const pid_t pid = Start(arguments, arrange, error_pipe, program);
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

// A report cut short by the limit is disowned: the file is left empty, so
// that its first line can never read as a verdict, over longer and shorter
// earlier contents alike; shorter ones that no byte was written over (a
// limit of 0) stay as they were.
TEST_F(JudgeEnvironment, AFileSizeLimitFailsTheResultFileWithoutKillingTheChecker) {
  for (const std::string& earlier : {std::string(100, 'x'), std::string(5, 'x')}) {
    for (rlim_t limit : {rlim_t{0}, rlim_t{10}, rlim_t{20}}) {
      const std::string what = std::to_string(earlier.size()) + " bytes, limit " + std::to_string(limit);
      dir.Write("result", earlier);
      const ArrangedRun run = RunChecker({input, output, answer, result}, [=] { Limit(RLIMIT_FSIZE, limit); });
      EXPECT_EQ(run.signal, 0) << what;
      EXPECT_EQ(run.exit_status, 5) << what;
      EXPECT_EQ(run.error_output, kCannotWriteResult + result + " \r\n") << what;
      const bool untouched = limit == 0 && earlier.size() < kAccepted.size();
      EXPECT_EQ(dir.Read("result"), untouched ? earlier : "") << what;
    }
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

const std::string kLongerEarlier =
    ".Result Number = 1\r\n.Result Description = WA\r\n.Check Comments = " + std::string(200, 'c') + "\r\n";

// Kills at random moments of runs that rewrite a longer earlier report, as a
// judge's time limit ends a checker: each leaves the earlier report whole,
// no contents (SIGKILL only) or the new report whole. Each run waits for the
// rest of its output from a FIFO, so the kill can be timed from the moment
// the output ends, a few tens of microseconds before the report; the steps of
// the rewrite itself, one by one, are in system_call_fault_test.cc.
TEST_F(JudgeEnvironment, KillsAtAnyMomentLeaveOneWholeReportOrNone) {
  const std::string fifo = dir.Path("fifo");
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  std::mt19937 random(17);
  std::uniform_int_distribution<long> delay_ns(0, 80000);
  constexpr int kRounds = 300;
  int mixed = 0;
  for (int round = 0; round < kRounds; ++round) {
    dir.Write("result", kLongerEarlier);
    const int writer = ::open(fifo.c_str(), O_RDWR | O_CLOEXEC);
    ASSERT_GE(writer, 0);
    ASSERT_EQ(::write(writer, "3.5 ", 4), 4);
    const int signal = round % 2 == 0 ? SIGTERM : SIGKILL;
    int error_pipe = -1;
    const pid_t pid = Start({input, fifo, answer, result}, {}, error_pipe);
    WaitUntilOpenedBy(pid, fifo);
    ::close(writer);
    // Sleeping takes tens of microseconds itself: the wait is a spin.
    const auto kill_at = std::chrono::steady_clock::now() + std::chrono::nanoseconds(delay_ns(random));
    while (std::chrono::steady_clock::now() < kill_at) {
    }
    ::kill(pid, signal);
    Finish(pid, error_pipe);
    const std::string after = dir.Read("result");
    const bool whole = after == kLongerEarlier || after == kAccepted || (signal == SIGKILL && after.empty());
    if (!whole) {
      ++mixed;
      ADD_FAILURE() << "after signal " << signal << ": " << after;
    }
  }
  EXPECT_EQ(mixed, 0) << "mixed result files in " << kRounds << " kills";
  ExpectTestFilesUnchanged("kills");
}

// A result file that is the file open on one of the checker's standard
// descriptors, by any of its names, is written through that descriptor as it
// is: a log that standard output appends to gets the report appended, where
// opening it again by name would write it from its start.
TEST_F(JudgeEnvironment, AResultFileThatIsAStandardDescriptorsFileIsAppendedToThroughIt) {
  // Longer than the report, so that a rewrite by name would also cut it.
  const std::string earlier_log = "earlier log line " + std::string(120, 'x') + "\n";
  const std::string log = dir.Write("log", earlier_log);
  ASSERT_EQ(::link(log.c_str(), dir.Path("log-link").c_str()), 0);
  struct Case {
    const char* what;
    int descriptor;
    std::string result_name;
  } cases[] = {
      {"/dev/stdout", STDOUT_FILENO, "/dev/stdout"},
      {"/dev/fd/1", STDOUT_FILENO, "/dev/fd/1"},
      {"/proc/self/fd/2", STDERR_FILENO, "/proc/self/fd/2"},
      {"the log's other name", STDOUT_FILENO, dir.Path("log-link")},
  };
  for (const Case& c : cases) {
    dir.Write("log", earlier_log);
    const int descriptor = c.descriptor;
    const ArrangedRun run = RunChecker({input, output, answer, c.result_name}, [&] {
      const int fd = ::open(log.c_str(), O_WRONLY | O_APPEND);
      ::dup2(fd, descriptor);
    });
    EXPECT_EQ(run.signal, 0) << c.what;
    EXPECT_EQ(run.exit_status, 0) << c.what;
    EXPECT_EQ(dir.Read("log"), earlier_log + kAccepted) << c.what;
  }
  ExpectTestFilesUnchanged("standard descriptors");
}

// Standard input opened for reading only cannot take a report: a result file
// that names it is opened by its name, as any other.
TEST_F(JudgeEnvironment, AResultFileThatIsAReadOnlyStandardInputIsOpenedByName) {
  const std::string file = dir.Write("file", "earlier contents, longer than the report itself: " + std::string(40, 'x'));
  const ArrangedRun run = RunChecker({input, output, answer, "/dev/stdin"}, [&] {
    ::dup2(::open(file.c_str(), O_RDONLY), STDIN_FILENO);
  });
  EXPECT_EQ(run.exit_status, 0);
  EXPECT_EQ(run.error_output, "");
  EXPECT_EQ(dir.Read("file"), kAccepted);
}

// A standard descriptor that cannot be opened by name (a socket) is written
// as it is too, and so is a pipe.
TEST_F(JudgeEnvironment, AResultFileThatIsAStandardSocketOrPipeReachesItsReader) {
  struct Case {
    const char* what;
    bool socket;
    int descriptor;
    std::string result_name;
  } cases[] = {
      {"a socket on standard output", true, STDOUT_FILENO, "/dev/stdout"},
      {"a socket on standard error", true, STDERR_FILENO, "/dev/stderr"},
      {"a pipe on standard output", false, STDOUT_FILENO, "/dev/stdout"},
  };
  for (const Case& c : cases) {
    int ends[2];
    if (c.socket) {
      ASSERT_EQ(::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends), 0);
    } else {
      ASSERT_EQ(::pipe2(ends, O_CLOEXEC), 0);
    }
    const int writer = ends[1];
    const int descriptor = c.descriptor;
    int error_pipe = -1;
    const pid_t pid = Start({input, output, answer, c.result_name}, [&] { ::dup2(writer, descriptor); }, error_pipe);
    ::close(ends[1]);
    const ArrangedRun run = Finish(pid, error_pipe);
    std::string received;
    ReadAll(ends[0], received);
    ::close(ends[0]);
    EXPECT_EQ(run.exit_status, 0) << c.what;
    EXPECT_EQ(received, kAccepted) << c.what;
  }
}

// A standard descriptor on one of the checked files is one of them still.
TEST_F(JudgeEnvironment, AStandardOutputOnTheAnswerIsNeverAResultFile) {
  const std::string saved = answer;
  const ArrangedRun run = RunChecker({input, output, answer, "/dev/stdout"}, [&] {
    const int fd = ::open(saved.c_str(), O_WRONLY | O_APPEND);
    ::dup2(fd, STDOUT_FILENO);
  });
  EXPECT_EQ(run.exit_status, 5);
  EXPECT_EQ(run.error_output, kCannotWriteResult + "/dev/stdout \r\n");
  ExpectTestFilesUnchanged("standard output on the answer");
}

// Makes every lookup of a file by its name (stat and the like on a path)
// fail with EACCES in this process and what it starts, as a judge's
// system-call filter may; a look at an open descriptor (fstat) still works.
void FailNameLookups() {
  constexpr auto kWorkingDirectory = static_cast<std::uint32_t>(AT_FDCWD);
  const std::vector<std::uint32_t> by_path_only = {
#ifdef __NR_stat
      __NR_stat,
      __NR_lstat,
#endif
  };
  const std::vector<std::uint32_t> by_directory_and_path = {__NR_newfstatat, __NR_statx};
  std::vector<sock_filter> filter;
  filter.push_back(BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(struct seccomp_data, nr)));
  // Jumps are counted from the next instruction: the denial is the last
  // instruction, the look at the first argument just after "allow".
  const std::size_t checks = by_path_only.size() + by_directory_and_path.size();
  for (std::size_t i = 0; i < by_path_only.size(); ++i) {
    const auto to_denial = static_cast<std::uint8_t>(checks - i + 3);
    filter.push_back(BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, by_path_only[i], to_denial, 0));
  }
  for (std::size_t i = 0; i < by_directory_and_path.size(); ++i) {
    const auto to_argument = static_cast<std::uint8_t>(by_directory_and_path.size() - i);
    filter.push_back(BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, by_directory_and_path[i], to_argument, 0));
  }
  filter.push_back(BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW));
  filter.push_back(BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(struct seccomp_data, args[0])));
  filter.push_back(BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, kWorkingDirectory, 1, 0));
  filter.push_back(BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW));
  filter.push_back(BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | (EACCES & SECCOMP_RET_DATA)));
  const sock_fprog program = {static_cast<unsigned short>(filter.size()), filter.data()};
  if (::prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) != 0 || ::prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &program) != 0) {
    _exit(126);
  }
  struct stat status;
  if (::stat("/", &status) == 0 || errno != EACCES) _exit(125);  // the filter works
}

// The checked files are told by what the streams have open, so failing
// name lookups cannot let a report through onto one of them; a file not
// opened yet, whose name cannot be looked up, may be the report file
// itself, which is then refused. A report file that is none of them is
// written as ever.
TEST_F(JudgeEnvironment, FailingNameLookupsNeverLetAReportOntoACheckedFile) {
  ASSERT_EQ(::link(answer.c_str(), dir.Path("answer-link").c_str()), 0);
  struct Case {
    const char* what;
    std::string output_name;
    std::string result_name;
    int status;
  } cases[] = {
      {"a hard link to the answer", output, dir.Path("answer-link"), 5},
      {"the answer after a missing output", dir.Path("no-output"), answer, 5},
      {"a file of its own", output, result, 0},
      // Not a regular file: no lookup is needed to tell it is none of them.
      {"the null device after a missing output", dir.Path("no-output"), "/dev/null", 0},
  };
  for (const Case& c : cases) {
    const ArrangedRun run = RunChecker({input, c.output_name, answer, c.result_name}, FailNameLookups);
    EXPECT_EQ(run.signal, 0) << c.what;
    EXPECT_EQ(run.exit_status, c.status) << c.what;
    EXPECT_EQ(run.error_output, c.status == 0 ? "" : kCannotWriteResult + c.result_name + " \r\n") << c.what;
    ExpectTestFilesUnchanged(c.what);
  }
  EXPECT_EQ(dir.Read("result"), kAccepted);
}

// A checked file that could not be opened is told by its name; a name that
// leads to no file at all is none, so the report is written.
TEST_F(JudgeEnvironment, AnUnopenedInputWhoseNameLeadsNowhereLeavesTheResultFileWritable) {
  ASSERT_EQ(::symlink("loop", dir.Path("loop").c_str()), 0);
  for (const std::string& name : {dir.Path("missing"), dir.Path("loop"), dir.Path(std::string(300, 'n')),
                                  output + "/input"}) {
    ::unlink(result.c_str());
    const ArrangedRun run = RunChecker({name, output, answer, result});
    EXPECT_EQ(run.exit_status, 0) << name;
    EXPECT_EQ(run.error_output, "") << name;
    EXPECT_EQ(dir.Read("result"), kAccepted) << name;
  }
}

// The answer argument is a symbolic link to the file that is then named as
// the result file; after the checker has opened it as the answer, the link
// is turned to another file. The answer that was read is never written.
TEST_F(JudgeEnvironment, ALinkTurnedAfterTheAnswerWasOpenedNeverLetsTheReportOntoIt) {
  const std::string read_answer = dir.Write("read-answer", "3.5\n");
  const std::string other = dir.Write("other", "3.5\n");
  const std::string link = dir.Path("answer-link");
  ASSERT_EQ(::symlink(read_answer.c_str(), link.c_str()), 0);
  const std::string fifo = dir.Path("fifo");
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  // The output comes through a FIFO held open here: the accepted verdict
  // reads the output to its end, so the run waits there until it is closed.
  const int writer = ::open(fifo.c_str(), O_RDWR | O_CLOEXEC);
  ASSERT_GE(writer, 0);
  ASSERT_EQ(::write(writer, "3.5 ", 4), 4);
  int error_pipe = -1;
  const pid_t pid = Start({input, fifo, link, read_answer}, {}, error_pipe);
  WaitUntilOpenedBy(pid, read_answer);
  const std::string turned = dir.Path("turned-link");
  ASSERT_EQ(::symlink(other.c_str(), turned.c_str()), 0);
  ASSERT_EQ(::rename(turned.c_str(), link.c_str()), 0);
  ::close(writer);
  const ArrangedRun run = Finish(pid, error_pipe);
  EXPECT_EQ(run.exit_status, 5);
  EXPECT_EQ(run.error_output, kCannotWriteResult + read_answer + " \r\n");
  EXPECT_EQ(dir.Read("read-answer"), "3.5\n");
  EXPECT_EQ(dir.Read("other"), "3.5\n");
}

// Holds a write lock on the whole of `path`, as another checker writing it
// would, until Release.
class LockHolder {
 public:
  explicit LockHolder(const std::string& path) : fd_(::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644)) {
    struct flock lock = {};
    lock.l_type = F_WRLCK;
    lock.l_whence = SEEK_SET;
    if (fd_ < 0 || ::fcntl(fd_, F_SETLK, &lock) != 0) throw std::runtime_error("cannot lock " + path);
  }
  ~LockHolder() { Release(); }
  void Release() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
  }

 private:
  int fd_;
};

// A lock that another process keeps is waited for a few seconds, then the
// report is a checker error and the file stays as it was; one released
// meanwhile is taken, and the report written.
TEST_F(JudgeEnvironment, AResultFileLockedByAnotherProcessIsWaitedForABoundedTime) {
  dir.Write("result", kLongerEarlier);
  {
    LockHolder held(result);
    const ArrangedRun run = RunChecker({input, output, answer, result});
    EXPECT_EQ(run.signal, 0) << "the checker waited until the alarm";
    EXPECT_EQ(run.exit_status, 5);
    EXPECT_EQ(run.error_output, kCannotWriteResult + result + " \r\n");
  }
  EXPECT_EQ(dir.Read("result"), kLongerEarlier);

  LockHolder briefly(result);
  std::thread release([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    briefly.Release();
  });
  const ArrangedRun run = RunChecker({input, output, answer, result});
  release.join();
  EXPECT_EQ(run.exit_status, 0);
  EXPECT_EQ(run.error_output, "");
  EXPECT_EQ(dir.Read("result"), kAccepted);
}

// A console that is a non-blocking pipe, full, whose reader never reads: the
// report waits a few seconds at most, then is dropped, and the exit status
// still carries the verdict.
TEST_F(JudgeEnvironment, AFullConsolePipeThatIsNeverReadIsGivenUpWithTheVerdictKept) {
  int ends[2];
  ASSERT_EQ(::pipe2(ends, O_CLOEXEC | O_NONBLOCK), 0);
  const std::string block(4096, 'x');
  while (::write(ends[1], block.data(), block.size()) > 0) {
  }
  ASSERT_EQ(errno, EAGAIN);
  const int writer = ends[1];
  const ArrangedRun run =
      RunChecker({input, dir.Write("wrong", "4\n"), answer}, [&] { ::dup2(writer, STDERR_FILENO); });
  ::close(ends[0]);
  ::close(ends[1]);
  EXPECT_EQ(run.signal, 0) << "the checker waited until the alarm";
  EXPECT_EQ(run.exit_status, 1);
}

// The limits the README states for the shipped checks.
constexpr rlim_t kKiB = 1024;
constexpr rlim_t kStatedData = 1024 * kKiB;
constexpr rlim_t kStatedAddressSpace = 1024 * kKiB;
constexpr rlim_t kStatedStack = 64 * kKiB;

// Runs `program` with standard input from `standard_input` (the null device
// when empty), under the stated memory limits when `limited`. The limits are
// set just before the program replaces the child, when nothing of the test's
// own process needs memory any more.
ArrangedRun RunLimited(const std::string& program, const std::vector<std::string>& arguments,
                       const std::string& standard_input, bool limited) {
  std::vector<std::string> command = {program};
  command.insert(command.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv;
  for (std::string& argument : command) argv.push_back(argument.data());
  argv.push_back(nullptr);
  const std::string input = standard_input.empty() ? "/dev/null" : standard_input;
  int pipe_ends[2];
  if (::pipe2(pipe_ends, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
  const pid_t pid = ::fork();
  if (pid < 0) throw std::runtime_error("fork failed");
  if (pid == 0) {
    ::dup2(::open(input.c_str(), O_RDONLY), STDIN_FILENO);
    ::dup2(::open("/dev/null", O_WRONLY), STDOUT_FILENO);
    ::dup2(pipe_ends[1], STDERR_FILENO);
    ::close_range(STDERR_FILENO + 1, ~0u, 0);
    ::alarm(kHangSeconds);
    if (limited) {
      Limit(RLIMIT_DATA, kStatedData);
      Limit(RLIMIT_AS, kStatedAddressSpace);
      Limit(RLIMIT_STACK, kStatedStack);
    }
    ::execv(program.c_str(), argv.data());
    _exit(127);
  }
  ::close(pipe_ends[1]);
  return Finish(pid, pipe_ends[0]);
}

// The smallest limits the README's "Running inside a judge" states: every
// shipped check, in both protocols, runs under all three at once as it runs
// without them, on its paths that use the most (a long comment, a checker
// error, a result file). They hold for the release build over the project's
// own runtime, the one that is shipped.
TEST(ShippedCheckLimits, EveryCheckRunsUnderTheStatedSmallestLimits) {
  if (!REALCHECK_SHIPPED_BUILD) GTEST_SKIP() << "the limits are stated for the shipped release build";
  TempDir dir;
  const std::string input = dir.Write("input", "5\n");
  const std::string right = dir.Write("right", "3.5\n");
  const std::string long_a = dir.Write("long-a", std::string(255, 'a') + " " + std::string(255, 'b'));
  const std::string long_b = dir.Write("long-b", std::string(255, 'a') + " " + std::string(255, 'c'));
  const std::string missing = dir.Path("missing");
  const std::string feedback = dir.Path("feedback");
  ASSERT_EQ(::mkdir(feedback.c_str(), 0755), 0);
  struct Run {
    std::string program;
    std::vector<std::string> arguments;
    std::string standard_input;  // the validators' output
  };
  std::vector<Run> runs;
  for (const std::string& check : kShippedJudgeChecks) {
    runs.push_back({check, {input, right, right}, ""});
    runs.push_back({check, {input, right, right, dir.Path("result")}, ""});
    runs.push_back({check, {input, long_b, long_a}, ""});
    runs.push_back({check, {input, long_b, long_a, dir.Path("result")}, ""});
    runs.push_back({check, {input, right, missing}, ""});
  }
  for (const std::string& validator : kShippedValidators) {
    runs.push_back({validator, {input, right, feedback}, right});
    runs.push_back({validator, {input, long_a, feedback}, long_b});
    runs.push_back({validator, {input, missing, feedback}, right});
    // A tolerance flag (a checker error for a check that takes none), and
    // numbers decided by the exact tolerances' decimal arithmetic.
    runs.push_back({validator, {input, right, feedback, "float_tolerance", "1e-6"}, right});
    runs.push_back({validator, {input, right, feedback, "float_tolerance", "0"}, dir.Write("near", "3.50000000000000000001")});
  }
  for (const Run& r : runs) {
    const ArrangedRun unlimited = RunLimited(r.program, r.arguments, r.standard_input, false);
    const ArrangedRun limited = RunLimited(r.program, r.arguments, r.standard_input, true);
    const std::string what = r.program + " " + r.arguments[1] + " " + r.arguments[2];
    EXPECT_EQ(limited.signal, 0) << what;
    EXPECT_EQ(limited.exit_status, unlimited.exit_status) << what;
    EXPECT_EQ(limited.error_output, unlimited.error_output) << what;
  }
}

}  // namespace
