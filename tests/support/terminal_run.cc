/*
 * Forks a child with standard error on the slave end of a pseudo-terminal, runs the body there and
 * gathers in the parent what arrives at the master end. The parent reads to the end before it
 * waits, since a child blocked on a full terminal buffer would never exit.
 */
#include "tests/support/terminal_run.h"

#include <fcntl.h>
#include <pty.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <stdexcept>

TerminalRun RunBodyOnTerminal(const std::function<void()>& body, const char* no_color, const char* term) {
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
    ::setenv("TERM", term, 1);
    body();
    // Reached when the body returns. _exit skips the exit handlers and stdio buffers inherited
    // from the test process.
    _exit(127);
  }
  ::close(slave);
  // The parent's slave end has to be closed by now, or the reads below would never see the
  // terminal's end.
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
