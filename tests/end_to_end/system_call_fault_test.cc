// The built checker under faults of the system calls that the link-time fault
// layer (fault_injection.cc) cannot reach, since they are made by the checker
// itself: strace injects them into its calls on the named files, and signals
// at chosen calls. Each test also reads strace's trace, so that a fault which
// was never injected cannot pass for one that was handled. Also the mode of a
// new result file, and the output validator's feedback files and writes to
// the submission.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/run_program.h"
#include "tests/support/terminal_run.h"
#include "tests/support/test_files.h"

namespace {

const std::string kChecker = REALCHECK_PATH;
// Does what its input says (feedback_check.cc), as an output validator.
const std::string kFeedbackValidator = FEEDBACK_CHECK_VALIDATOR_PATH;

// strace's full path from PATH, or empty when it is not installed.
std::string FindStrace() {
  const char* path = std::getenv("PATH");
  std::istringstream directories(path == nullptr ? "/usr/bin:/bin" : path);
  for (std::string directory; std::getline(directories, directory, ':');) {
    const std::string candidate = directory + "/strace";
    if (::access(candidate.c_str(), X_OK) == 0) return candidate;
  }
  return {};
}

// The lines of a trace that start with `call`.
std::vector<std::string> LinesOf(const std::string& trace, const std::string& call) {
  std::vector<std::string> lines;
  std::istringstream stream(trace);
  for (std::string line; std::getline(stream, line);) {
    if (line.rfind(call, 0) == 0) lines.push_back(line);
  }
  return lines;
}

std::size_t CountOf(const std::string& text, const std::string& part) {
  std::size_t count = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
  return count;
}

class SystemCallFaults : public ::testing::Test {
 protected:
  void SetUp() override {
    strace_ = FindStrace();
    if (strace_.empty()) GTEST_SKIP() << "strace is not installed: these system-call faults go untested";
    // Under a sandbox that forbids ptrace strace cannot start anything.
    const ProgramResult probe = RunProgram(strace_, {"strace", "-o", "/dev/null", "--", kChecker});
    if (probe.exit_status != 5) {
      GTEST_SKIP() << "strace cannot trace here, so these system-call faults go untested: " << probe.error_output;
    }
  }

  // strace's arguments before the checker's: the trace goes to a file.
  std::vector<std::string> StraceArguments(const std::vector<std::string>& filters) const {
    std::vector<std::string> arguments = {"strace", "-o", trace_file};
    arguments.insert(arguments.end(), filters.begin(), filters.end());
    arguments.push_back("--");
    return arguments;
  }

  // Runs the checker under strace with `filters`; its own exit status and output come back.
  ProgramResult Run(const std::vector<std::string>& filters, const std::vector<std::string>& checker_arguments) {
    std::vector<std::string> arguments = StraceArguments(filters);
    arguments.push_back(kChecker);
    arguments.insert(arguments.end(), checker_arguments.begin(), checker_arguments.end());
    return RunProgram(strace_, arguments);
  }

  std::string Trace() const { return dir.Read("trace"); }

  // The output validator under strace, doing what `script` says, with the
  // feedback directory `feedback`.
  ProgramResult RunValidator(const std::vector<std::string>& filters, const std::string& script) {
    std::vector<std::string> arguments = StraceArguments(filters);
    for (const std::string& argument :
         {kFeedbackValidator, dir.Write("script", script), answer, validator_feedback + "/"}) {
      arguments.push_back(argument);
    }
    return RunProgram(strace_, arguments);
  }

  std::string Feedback(const std::string& file) const { return validator_feedback + "/" + file; }
  std::string FeedbackFile(const std::string& file) const { return dir.Read("validator-feedback/" + file); }

  std::string strace_;
  TempDir dir;
  std::string trace_file = dir.Path("trace");
  std::string input = dir.Write("input", "1");
  std::string output = dir.Write("output", "3.5\n");
  std::string answer = dir.Write("answer", "3.5\n");
  std::string result = dir.Path("result");
  // The feedback directory of RunValidator's runs.
  std::string validator_feedback = [this] {
    const std::string path = dir.Path("validator-feedback");
    ::mkdir(path.c_str(), 0755);
    return path;
  }();
};

const std::string kAccepted = ".Result Number = 0\r\n.Result Description = ok\r\n.Check Comments = \r\n";
const std::string kInjectedEintr = "= -1 EINTR (Interrupted system call) (INJECTED)";
const std::string kCannotWriteResult = "ОШИБКА Невозможно создать файл с результатом проверки ";
// Earlier contents of the result file, longer and shorter than the accepted report.
const std::string kLongerEarlier = ".Result Number = 1\r\n.Result Description = WA\r\n.Check Comments = " +
                                   std::string(200, 'c') + "\r\n";
const std::string kShorterEarlier = "short\r\n";

// A close that fails after every write succeeded (a network file system's
// write-back) disowns the report: the file is left empty.
TEST_F(SystemCallFaults, FailedCloseOfTheResultFileIsACheckerErrorThatLeavesItEmpty) {
  for (const std::string& earlier : {std::string(), kShorterEarlier, kLongerEarlier}) {
    dir.Write("result", earlier);
    const ProgramResult run = Run({"-P", result, "-e", "inject=close:error=EIO"}, {input, output, answer, result});
    EXPECT_EQ(run.exit_status, 5) << earlier;
    EXPECT_EQ(run.error_output, kCannotWriteResult + result + " \r\n") << earlier;
    EXPECT_EQ(dir.Read("result"), "") << earlier;
    EXPECT_GE(CountOf(Trace(), "= -1 EIO (Input/output error) (INJECTED)"), 1u) << Trace();
  }
}

// A write or a cut that fails leaves the file empty, or as it was when
// nothing of it was changed yet; never a report the run disowned. A cut is
// needed only over longer earlier contents: a shorter one is written over.
TEST_F(SystemCallFaults, AFailedWriteOrCutLeavesTheResultFileEmptyOrAsItWas) {
  struct Case {
    const char* fault;
    std::string earlier;
    int status;
    std::string after;
  } cases[] = {
      {"inject=write:error=EIO", kLongerEarlier, 5, ""},
      {"inject=write:error=EIO", kShorterEarlier, 5, kShorterEarlier},
      {"inject=write:error=ENOSPC", kLongerEarlier, 5, ""},
      {"inject=ftruncate:error=EPERM", kLongerEarlier, 5, kLongerEarlier},
      {"inject=ftruncate:error=EPERM", kShorterEarlier, 0, kAccepted},
  };
  for (const Case& c : cases) {
    dir.Write("result", c.earlier);
    const ProgramResult run = Run({"-P", result, "-e", c.fault}, {input, output, answer, result});
    const std::string what = std::string(c.fault) + " over " + std::to_string(c.earlier.size()) + " bytes";
    EXPECT_EQ(run.exit_status, c.status) << what;
    EXPECT_EQ(run.error_output, c.status == 0 ? "" : kCannotWriteResult + result + " \r\n") << what;
    EXPECT_EQ(dir.Read("result"), c.after) << what;
    if (c.status != 0) {
      EXPECT_EQ(CountOf(Trace(), "(INJECTED)"), 1u) << Trace();
    }
  }
}

// A signal that would end the checker, sent at each step of the result
// file's rewrite (strace sends it as the call is entered). A caught one is
// held off from the lock to the close and then ends the run; SIGKILL ends
// it at once, before the call. Either way the file holds the earlier report
// whole, nothing, or the new report whole, never one over the tail of the
// other; the file's inode stays.
TEST_F(SystemCallFaults, ASignalWhileTheResultFileIsWrittenNeverLeavesAMixture) {
  struct Case {
    const char* call;  // the first such call on the result file
    const char* signal;
    std::string after;
  } cases[] = {
      // Before the lock is taken nothing is held off, and nothing has changed.
      {"fcntl", "SIGTERM", kLongerEarlier},
      {"fcntl", "SIGKILL", kLongerEarlier},
      {"ftruncate", "SIGTERM", kAccepted},
      {"ftruncate", "SIGINT", kAccepted},
      {"ftruncate", "SIGHUP", kAccepted},
      {"ftruncate", "SIGKILL", kLongerEarlier},
      {"write", "SIGTERM", kAccepted},
      {"write", "SIGQUIT", kAccepted},
      {"write", "SIGXCPU", kAccepted},
      {"write", "SIGKILL", ""},
      {"close", "SIGTERM", kAccepted},
      {"close", "SIGKILL", kAccepted},
  };
  for (const Case& c : cases) {
    dir.Write("result", kLongerEarlier);
    struct stat before;
    ASSERT_EQ(::stat(result.c_str(), &before), 0);
    const std::string fault = std::string("inject=") + c.call + ":signal=" + c.signal + ":when=1";
    const ProgramResult run =
        Run({"-P", result, "-e", std::string("trace=") + c.call, "-e", fault}, {input, output, answer, result});
    const std::string what = std::string(c.signal) + " at " + c.call;
    EXPECT_EQ(run.exit_status, -1) << what << ": the run ends by the signal";
    EXPECT_EQ(dir.Read("result"), c.after) << what;
    struct stat after;
    ASSERT_EQ(::stat(result.c_str(), &after), 0);
    EXPECT_EQ(after.st_ino, before.st_ino) << what;
    EXPECT_NE(Trace().find(std::string("+++ killed by ") + c.signal + " +++"), std::string::npos) << Trace();
  }
}

// The output validator's judgemessage.txt is added to, never rewritten (the
// passes of a multi-pass problem share it), in one write with the signals
// held off: a kill leaves it as it was or with the whole line added.
TEST_F(SystemCallFaults, ASignalWhileTheJudgeMessageIsAddedToNeverLeavesAPartOfIt) {
  const std::string validator = REALCHECK_VALIDATOR_PATH;
  const std::string feedback = dir.Path("feedback");
  ASSERT_EQ(::mkdir(feedback.c_str(), 0755), 0);
  const std::string message = feedback + "/judgemessage.txt";
  const std::string earlier = "WA: " + std::string(200, 'e') + "\n";
  const std::string wrong = "WA Неверный ответ\n";
  struct Case {
    const char* call;
    const char* signal;
    std::string after;
  } cases[] = {
      {"write", "SIGTERM", earlier + wrong}, {"write", "SIGHUP", earlier + wrong}, {"write", "SIGKILL", earlier},
      {"close", "SIGTERM", earlier + wrong}, {"close", "SIGKILL", earlier + wrong},
  };
  for (const Case& c : cases) {
    dir.Write("feedback/judgemessage.txt", earlier);
    std::vector<std::string> arguments =
        StraceArguments({"-P", message, "-e", std::string("trace=") + c.call, "-e",
                         std::string("inject=") + c.call + ":signal=" + c.signal + ":when=1"});
    for (const std::string& argument : {validator, input, answer, feedback}) arguments.push_back(argument);
    const ProgramResult run = RunProgramWithInput(strace_, arguments, dir.Write("wrong", "4\n"));
    const std::string what = std::string(c.signal) + " at " + c.call;
    EXPECT_EQ(run.exit_status, -1) << what;
    EXPECT_EQ(dir.Read("feedback/judgemessage.txt"), c.after) << what;
    EXPECT_NE(Trace().find(std::string("+++ killed by ") + c.signal + " +++"), std::string::npos) << Trace();
  }
}

// The same with a shorter earlier report: it is written over without a cut,
// in one write.
TEST_F(SystemCallFaults, ASignalWhileAShorterResultFileIsWrittenOverNeverLeavesAMixture) {
  for (const char* signal : {"SIGTERM", "SIGKILL"}) {
    dir.Write("result", kShorterEarlier);
    const std::string fault = std::string("inject=write:signal=") + signal + ":when=1";
    const ProgramResult run = Run({"-P", result, "-e", "trace=write", "-e", fault}, {input, output, answer, result});
    EXPECT_EQ(run.exit_status, -1) << signal;
    EXPECT_EQ(dir.Read("result"), std::string(signal) == "SIGKILL" ? kShorterEarlier : kAccepted) << signal;
    EXPECT_EQ(CountOf(Trace(), "ftruncate("), 0u) << Trace();
  }
}

TEST_F(SystemCallFaults, InterruptedOpensAreRetried) {
  // Every open of the output file and of the result file is interrupted once
  // (calls 1, 3, 5 and so on of those on the file).
  const ProgramResult run = Run({"-P", output, "-P", result, "-e", "inject=openat:error=EINTR:when=1+2"},
                                {input, output, answer, result});
  EXPECT_EQ(run.exit_status, 0);
  EXPECT_EQ(run.error_output, "");
  EXPECT_EQ(dir.Read("result"), kAccepted);
  const std::string trace = Trace();
  EXPECT_NE(trace.find("\"" + output + "\", O_RDONLY"), std::string::npos) << trace;
  EXPECT_GE(CountOf(trace, kInjectedEintr), 2u) << trace;
}

TEST_F(SystemCallFaults, InterruptedConsoleWritesAreRetried) {
  // Every write is interrupted once: the report still arrives whole.
  const ProgramResult run = Run({"-e", "trace=write", "-e", "inject=write:error=EINTR:when=1+2"},
                                {input, dir.Write("extra", "3.5 4"), answer});
  EXPECT_EQ(run.exit_status, 2);
  EXPECT_EQ(run.error_output, "PE Неверный формат вывода Лишняя информация в выходном файле \r\n");
  EXPECT_GE(CountOf(Trace(), kInjectedEintr), 2u) << Trace();
}

TEST_F(SystemCallFaults, InterruptedBellAndColourWritesOnATerminalAreRetriedAndTheToneLasts30Ms) {
  const std::string missing = dir.Path("missing");
  std::vector<std::string> arguments = StraceArguments(
      {"-e", "trace=write,nanosleep,clock_nanosleep", "-e", "inject=write:error=EINTR:when=1+2"});
  for (const std::string& argument : {kChecker, input, output, missing}) arguments.push_back(argument);
  const std::string strace = strace_;
  const TerminalRun run = RunBodyOnTerminal([&] { ExecuteProgram(strace, arguments); }, nullptr);
  EXPECT_EQ(run.exit_status, 5);
  EXPECT_EQ(run.terminal, "\x1b[91mОШИБКА\a\x1b[39m Неожиданный конец файла, ожидалось вещественное число (" +
                              missing + ") \r\n");
  // The bell: once interrupted, once written.
  const std::vector<std::string> bells = LinesOf(Trace(), "write(2, \"\\7\", 1)");
  ASSERT_EQ(bells.size(), 2u) << Trace();
  EXPECT_NE(bells[0].find(kInjectedEintr), std::string::npos) << bells[0];
  EXPECT_NE(bells[1].find("= 1"), std::string::npos) << bells[1];
  // The tone lasts 30 ms: the bell is followed by that wait.
  EXPECT_NE(Trace().find("tv_sec=0, tv_nsec=30000000}"), std::string::npos) << Trace();
}

// The result file's lock: an interrupted try and one that finds the lock
// held (EAGAIN, EACCES) are tried again, and a file system without locks is
// written unlocked; the report arrives either way. Any other failure is a
// checker error that leaves the file as it was.
TEST_F(SystemCallFaults, TheResultFileIsWrittenWhenItsLockIsInterruptedHeldOrMissing) {
  for (const char* error : {"EINTR", "EAGAIN", "EACCES", "ENOLCK", "EINVAL", "EOPNOTSUPP", "EBADF"}) {
    dir.Write("result", kShorterEarlier);
    const std::string fault = std::string("inject=fcntl:error=") + error + ":when=1";
    const ProgramResult run = Run({"-P", result, "-e", "trace=fcntl", "-e", fault}, {input, output, answer, result});
    const bool fails = std::string(error) == "EBADF";
    EXPECT_EQ(run.exit_status, fails ? 5 : 0) << error;
    EXPECT_EQ(run.error_output, fails ? kCannotWriteResult + result + " \r\n" : "") << error;
    EXPECT_EQ(dir.Read("result"), fails ? kShorterEarlier : kAccepted) << error;
    EXPECT_NE(Trace().find(std::string("F_OFD_SETLK")), std::string::npos) << Trace();
    EXPECT_EQ(CountOf(Trace(), std::string("= -1 ") + error + " "), 1u) << Trace();
  }
}

TEST_F(SystemCallFaults, InterruptedStartUpCallsAreRetried) {
  // Standard input closed: the start-up's poll finds it and opens the null
  // device on it. Its poll is interrupted once, then its open of the null
  // device (the only open of it: a dynamic loader opens other files first).
  const std::vector<std::vector<std::string>> faults = {
      {"-e", "trace=poll,ppoll,open,openat", "-e", "inject=poll,ppoll:error=EINTR:when=1"},
      {"-P", "/dev/null", "-e", "trace=open,openat", "-e", "inject=open,openat:error=EINTR:when=1"},
  };
  for (const std::vector<std::string>& filters : faults) {
    std::vector<std::string> arguments = StraceArguments(filters);
    for (const std::string& argument : {kChecker, input, output, answer}) arguments.push_back(argument);
    const std::string strace = strace_;
    const TerminalRun run = RunBodyOnTerminal(
        [&] {
          ::close(STDIN_FILENO);
          ExecuteProgram(strace, arguments);
        },
        "1");
    EXPECT_EQ(run.exit_status, 0) << filters.back();
    EXPECT_EQ(run.terminal, "ok  \r\n") << filters.back();
    const std::string trace = Trace();
    EXPECT_EQ(CountOf(trace, kInjectedEintr), 1u) << trace;
    EXPECT_NE(trace.find("\"/dev/null\", O_RDONLY) = 0"), std::string::npos) << trace;
  }
}

// Waits for the checker's output from a FIFO whose writer is slow: the read
// would wait, so the checker polls, and that poll is interrupted (the second
// poll of the run; the first is the start-up's look at the standard
// descriptors). It is polled again, and the run goes on to accept.
TEST_F(SystemCallFaults, AnInterruptedPollForASlowWriterIsPolledAgain) {
  const std::string fifo = dir.Path("fifo");
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  // Held open here, so the checker's reads wait for data instead of ending.
  const int writer = ::open(fifo.c_str(), O_RDWR | O_CLOEXEC);
  ASSERT_GE(writer, 0);
  std::vector<std::string> arguments = StraceArguments(
      {"-e", "trace=poll,ppoll", "-e", "inject=poll,ppoll:error=EINTR:when=2"});
  for (const std::string& argument : {kChecker, input, fifo, answer}) arguments.push_back(argument);
  const std::string error_file = dir.Path("error");
  const pid_t pid = ::fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    const int error = ::open(error_file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    ::dup2(error, STDERR_FILENO);
    ExecuteProgram(strace_, arguments);
    _exit(127);
  }
  // The data comes only once the interrupted poll is in the trace: the read
  // has waited by then.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (Trace().find(kInjectedEintr) == std::string::npos && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  EXPECT_EQ(::write(writer, "3.5\n", 4), 4);
  ::close(writer);
  int status = 0;
  ASSERT_EQ(::waitpid(pid, &status, 0), pid);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  EXPECT_EQ(dir.Read("error"), "ok  \r\n");
  EXPECT_EQ(CountOf(Trace(), kInjectedEintr), 1u) << Trace();
}

// Not a fault, but a property of the same call: a new result file gets the
// mode 0666 less the umask, as any file a program creates.
TEST(ResultFileMode, ANewResultFileIsReadableAndWritableLessTheUmask) {
  TempDir dir;
  const std::string input = dir.Write("input", "1");
  const std::string output = dir.Write("output", "1");
  const std::string answer = dir.Write("answer", "1");
  for (const mode_t mask : {mode_t{0}, mode_t{022}, mode_t{077}}) {
    const std::string result = dir.Path("result" + std::to_string(mask));
    const mode_t saved = ::umask(mask);
    const ProgramResult run = RunProgram(kChecker, {kChecker, input, output, answer, result});
    ::umask(saved);
    EXPECT_EQ(run.exit_status, 0);
    struct stat status;
    ASSERT_EQ(::stat(result.c_str(), &status), 0) << result;
    EXPECT_EQ(status.st_mode & 0777, 0666 & ~mask) << "umask " << mask;
  }
}

const std::string kInjectedEio = "= -1 EIO (Input/output error) (INJECTED)";

TEST_F(SystemCallFaults, AJudgeMessageThatFailsToCloseIsACheckerError) {
  const std::string message = Feedback("judgemessage.txt");
  const ProgramResult run = RunValidator({"-P", message, "-e", "inject=close:error=EIO"}, "log a");
  EXPECT_EQ(run.exit_status, 5);
  EXPECT_EQ(run.error_output, "ОШИБКА Невозможно создать файл " + message + " \r\n");
  EXPECT_GE(CountOf(Trace(), kInjectedEio), 1u) << Trace();
}

// Once a write of the judges' message has failed, nothing more is written to
// it: the checker error goes to standard error alone.
TEST_F(SystemCallFaults, AJudgeMessageThatFailedOnceIsWrittenNoMore) {
  std::string script;
  for (int line = 0; line < 40; ++line) script += "log " + std::string(200, 'x') + "\n";
  script += "verdict 1 c";
  const std::string message = Feedback("judgemessage.txt");
  const ProgramResult run = RunValidator({"-P", message, "-e", "inject=write:error=ENOSPC:when=1"}, script);
  EXPECT_EQ(run.exit_status, 5);
  EXPECT_EQ(run.error_output, "ОШИБКА Невозможно создать файл " + message + " \r\n");
  EXPECT_EQ(FeedbackFile("judgemessage.txt"), "");
  EXPECT_EQ(CountOf(Trace(), "(INJECTED)"), 1u) << Trace();
}

// A write to the submission that fails for another reason than a closed pipe
// is the judging system's fault; a closed pipe is the submission's, unless
// the check has accepted by then.
TEST_F(SystemCallFaults, WritesToTheSubmission) {
  const ProgramResult failed = RunValidator({"-e", "trace=write", "-e", "inject=write:error=EIO:when=1"}, "say x");
  EXPECT_EQ(failed.exit_status, 5);
  EXPECT_EQ(failed.error_output, "ОШИБКА Ошибка записи в стандартный вывод \r\n");
  EXPECT_EQ(FeedbackFile("judgemessage.txt"), "ОШИБКА: Ошибка записи в стандартный вывод\n");
  EXPECT_GE(CountOf(Trace(), kInjectedEio), 1u) << Trace();

  const std::string kInjectedEpipe = "= -1 EPIPE (Broken pipe) (INJECTED)";
  ::unlink(Feedback("judgemessage.txt").c_str());
  const ProgramResult stopped =
      RunValidator({"-e", "trace=write", "-e", "inject=write:error=EPIPE:when=1"}, "say x flush say y");
  EXPECT_EQ(stopped.exit_status, 43);
  EXPECT_EQ(FeedbackFile("judgemessage.txt"), "WA Неверный ответ: Решение перестало читать входные данные\n");
  EXPECT_GE(CountOf(Trace(), kInjectedEpipe), 1u) << Trace();

  ::unlink(Feedback("judgemessage.txt").c_str());
  const ProgramResult finished =
      RunValidator({"-e", "trace=write", "-e", "inject=write:error=EPIPE:when=1"}, "say x");
  EXPECT_EQ(finished.exit_status, 42);
  EXPECT_EQ(finished.error_output, "");
  EXPECT_GE(CountOf(Trace(), kInjectedEpipe), 1u) << Trace();
}

TEST_F(SystemCallFaults, ANextPassInputThatCannotBeRemovedIsACheckerError) {
  const std::string next = Feedback("nextpass.in");
  const ProgramResult run =
      RunValidator({"-P", next, "-e", "inject=unlink,unlinkat:error=EACCES"}, "next 5 verdict 1 no");
  EXPECT_EQ(run.exit_status, 5);
  EXPECT_EQ(run.error_output, "ОШИБКА Невозможно удалить файл " + next + " \r\n");
  EXPECT_EQ(FeedbackFile("judgemessage.txt"), "ОШИБКА: Невозможно удалить файл " + next + "\n");
  EXPECT_GE(CountOf(Trace(), "EACCES (Permission denied) (INJECTED)"), 1u) << Trace();
}

TEST_F(SystemCallFaults, ANextPassInputThatFailsToCloseIsACheckerErrorAndRemoved) {
  const std::string next = Feedback("nextpass.in");
  const ProgramResult run = RunValidator({"-P", next, "-e", "inject=close:error=EIO"}, "next 5");
  EXPECT_EQ(run.exit_status, 5);
  EXPECT_EQ(run.error_output, "ОШИБКА Невозможно создать файл " + next + " \r\n");
  bool exists = true;
  dir.Read("validator-feedback/nextpass.in", &exists);
  EXPECT_FALSE(exists);
  EXPECT_GE(CountOf(Trace(), kInjectedEio), 1u) << Trace();
}

}  // namespace
