/*
 * Runs two programs that talk to each other and reports how each ended. RunInteraction joins them
 * with two pipes; RunCmsCommunication uses two FIFOs, whose paths the manager gets as arguments
 * and the submission sees as its standard streams. Both start the processes, then hand them to
 * Supervise, which polls until both are reaped. Only then is the captured output read, from
 * temporary files, which do not block a writer as a full pipe would.
 */
#include "tests/support/interaction_run.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <stdexcept>
#include <thread>

#include "tests/support/anonymous_file_posix.h"
#include "tests/support/run_program.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr auto kPollInterval = std::chrono::milliseconds(1);

struct Pipe {
  int read_end = -1;
  int write_end = -1;
  Pipe() {
    int ends[2];
    // Without close-on-exec each program would inherit the other pipe ends too, and a reader
    // holding a write end of its own pipe would never see end of file.
    if (::pipe2(ends, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
    read_end = ends[0];
    write_end = ends[1];
  }
};

// Starts `command` with the given standard descriptors; the pipes' other
// descriptors close on exec.
pid_t Start(const std::vector<std::string>& command, int input, int output, int error) {
  const pid_t pid = ::fork();
  if (pid < 0) throw std::runtime_error("fork failed");
  if (pid == 0) {
    ::dup2(input, STDIN_FILENO);
    ::dup2(output, STDOUT_FILENO);
    ::dup2(error, STDERR_FILENO);
    // A judge's child starts as a fresh process would: the test may ignore
    // SIGPIPE for itself, and an ignored signal would be inherited.
    ::signal(SIGPIPE, SIG_DFL);
    ExecuteProgram(command[0], command);
    // Reached only if ExecuteProgram returns; 127 is the shell's status for a command not found.
    _exit(127);
  }
  return pid;
}

// Waits for `pid` without blocking; true once it has ended, with its status.
bool Ended(pid_t pid, int& status) { return ::waitpid(pid, &status, WNOHANG) == pid; }

// Waits for both programs, killing the submission at its time limit and the
// interactor when it outlives the submission by more than its grace.
void Supervise(pid_t interactor_pid, pid_t submission_pid, const InteractionLimits& limits,
               InteractionResult& result) {
  const Clock::time_point start = Clock::now();
  bool submission_running = true;
  bool interactor_running = true;
  Clock::time_point submission_end{};
  int status = 0;
  while (submission_running || interactor_running) {
    const Clock::time_point now = Clock::now();
    // A successful wait reaps the process, after which its pid may be reused, so the running flag
    // keeps it from being waited for or killed again. A kill does not end the loop: a later pass
    // reaps the process and records its status.
    if (submission_running && Ended(submission_pid, status)) {
      submission_running = false;
      submission_end = now;
      result.submission_status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
      // A submission killed at the limit ends with status -1, signal 9 and the timed-out flag.
      result.submission_signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
    } else if (submission_running && now - start > limits.time_limit) {
      ::kill(submission_pid, SIGKILL);
      result.submission_timed_out = true;
    }
    // The interactor has no limit of its own while the submission runs; its grace counts from the
    // submission's end.
    if (interactor_running && Ended(interactor_pid, status)) {
      interactor_running = false;
      result.interactor_status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
      if (!submission_running) {
        // Measured between the passes that noticed the two ends, so it is 0 when both are seen in
        // one pass.
        result.interactor_lag = std::chrono::duration_cast<std::chrono::milliseconds>(now - submission_end);
      }
    } else if (interactor_running && !submission_running && now - submission_end > limits.interactor_grace) {
      ::kill(interactor_pid, SIGKILL);
      result.interactor_hung = true;
    }
    std::this_thread::sleep_for(kPollInterval);
  }
}

}  // namespace

InteractionResult RunInteraction(const std::vector<std::string>& interactor, const std::vector<std::string>& submission,
                                 const InteractionLimits& limits) {
  const Pipe to_submission;
  const Pipe to_interactor;
  const int interactor_error = AnonymousFile();
  const int null_device = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
  const pid_t submission_pid = Start(submission, to_submission.read_end, to_interactor.write_end, null_device);
  const pid_t interactor_pid = Start(interactor, to_interactor.read_end, to_submission.write_end, interactor_error);
  // The parent must drop its copies before waiting: while it held a write end, the reader of that
  // pipe would not see end of file when its partner exits.
  for (int fd : {to_submission.read_end, to_submission.write_end, to_interactor.read_end, to_interactor.write_end,
                 null_device}) {
    ::close(fd);
  }
  InteractionResult result;
  Supervise(interactor_pid, submission_pid, limits, result);
  result.interactor_error_output = ReadFromStart(interactor_error);
  ::close(interactor_error);
  return result;
}

InteractionResult RunCmsCommunication(const std::string& manager, const std::string& submission,
                                      const std::string& input, const std::string& fifo_dir,
                                      const InteractionLimits& limits) {
  const std::string from_submission = fifo_dir + "/u0_to_m";
  const std::string to_submission = fifo_dir + "/m_to_u0";
  if (::mkfifo(from_submission.c_str(), 0600) != 0 || ::mkfifo(to_submission.c_str(), 0600) != 0) {
    throw std::runtime_error("mkfifo failed");
  }
  const int manager_input = ::open(input.c_str(), O_RDONLY | O_CLOEXEC);
  const int manager_output = AnonymousFile();
  const int manager_error = AnonymousFile();
  const pid_t manager_pid =
      Start({manager, from_submission, to_submission}, manager_input, manager_output, manager_error);
  const pid_t submission_pid = ::fork();
  if (submission_pid < 0) throw std::runtime_error("fork failed");
  if (submission_pid == 0) {
    // The sandbox's redirections, standard input first; each open waits for
    // the manager's end.
    const int in = ::open(to_submission.c_str(), O_RDONLY);
    // A manager using blocking opens must open its writing FIFO first; in the reverse order both
    // sides would wait until the submission is killed at its limit.
    const int out = ::open(from_submission.c_str(), O_WRONLY);
    const int null_device = ::open("/dev/null", O_WRONLY);
    if (in < 0 || out < 0 || null_device < 0) _exit(126);
    ::dup2(in, STDIN_FILENO);
    ::dup2(out, STDOUT_FILENO);
    ::dup2(null_device, STDERR_FILENO);
    // Only the standard descriptors stay: closing its input must close the pipe.
    for (int fd : {in, out, null_device}) {
      // An open may return a number from 0 to 2 if that descriptor was free; closing it here would
      // drop a stream just set up.
      if (fd > STDERR_FILENO) ::close(fd);
    }
    ::signal(SIGPIPE, SIG_DFL);
    ExecuteProgram(submission, {submission});
    _exit(127);
  }
  ::close(manager_input);
  InteractionResult result;
  Supervise(manager_pid, submission_pid, limits, result);
  result.interactor_standard_output = ReadFromStart(manager_output);
  result.interactor_error_output = ReadFromStart(manager_error);
  ::close(manager_output);
  ::close(manager_error);
  return result;
}
