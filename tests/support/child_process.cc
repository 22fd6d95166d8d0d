/*
 * Runs a callback in a forked child and gathers its exit status and both streams through unlinked
 * temporary files. Reading starts only after the child has ended, so long output cannot block it.
 */
#include "tests/support/child_process.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <stdexcept>

namespace {

std::string ReadAllFrom(int fd) {
  std::string bytes;
  char chunk[4096];
  for (;;) {
    ssize_t count = ::read(fd, chunk, sizeof chunk);
    if (count <= 0) break;
    bytes.append(chunk, static_cast<std::size_t>(count));
  }
  return bytes;
}

}  // namespace

ChildResult RunInChild(const std::function<void()>& body) {
  char err_template[] = "/tmp/child_err_XXXXXX";
  char out_template[] = "/tmp/child_out_XXXXXX";
  int err_fd = ::mkstemp(err_template);
  int out_fd = ::mkstemp(out_template);
  if (err_fd < 0 || out_fd < 0) throw std::runtime_error("mkstemp failed");
  ::unlink(err_template);
  ::unlink(out_template);

  pid_t pid = ::fork();
  if (pid < 0) throw std::runtime_error("fork failed");
  if (pid == 0) {
    ::dup2(err_fd, STDERR_FILENO);
    ::dup2(out_fd, STDOUT_FILENO);
    body();
    // _exit skips exit handlers and stdio flushing, so output the parent had buffered before the
    // fork is not written twice.
    _exit(99);
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  ChildResult result;
  // A child killed by a signal gives -1.
  result.exit_status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  ::lseek(err_fd, 0, SEEK_SET);
  ::lseek(out_fd, 0, SEEK_SET);
  result.error_output = ReadAllFrom(err_fd);
  result.standard_output = ReadAllFrom(out_fd);
  ::close(err_fd);
  ::close(out_fd);
  return result;
}
