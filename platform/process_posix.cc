#include "platform/process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>

namespace realcheck {

namespace {

constexpr int kStandardDescriptors = 3;  // input, output, error

// Set once by PrepareProcess: a plain flag, since the run has one thread.
bool standard_input_was_closed = false;

// The lowest free descriptor is the one asked for, since every lower one is
// open by now. Where the null device cannot be opened the descriptor stays
// closed: nothing better can be done, and reports to it simply fail.
void OpenOnNullDevice(int fd) {
  const int flags = fd == STDIN_FILENO ? O_RDONLY : O_WRONLY;
  int opened;
  do {
    opened = ::open("/dev/null", flags);
  } while (opened < 0 && errno == EINTR);
  if (opened >= 0 && opened != fd) {
    ::dup2(opened, fd);
    ::close(opened);
  }
}

void Ignore(int signal_number) {
  struct sigaction action = {};
  action.sa_handler = SIG_IGN;
  ::sigemptyset(&action.sa_mask);
  ::sigaction(signal_number, &action, nullptr);
}

// One poll, asking for no event, tells every closed one at once.
void OpenClosedStandardDescriptors() {
  struct pollfd standard[kStandardDescriptors];
  for (int fd = 0; fd < kStandardDescriptors; ++fd) standard[fd] = {fd, 0, 0};
  int polled;
  do {
    polled = ::poll(standard, kStandardDescriptors, 0);
  } while (polled < 0 && errno == EINTR);
  if (polled <= 0) return;
  for (int fd = 0; fd < kStandardDescriptors; ++fd) {
    if ((standard[fd].revents & POLLNVAL) == 0) continue;
    if (fd == STDIN_FILENO) standard_input_was_closed = true;
    OpenOnNullDevice(fd);
  }
}

}  // namespace

void PrepareProcess() {
  OpenClosedStandardDescriptors();
  Ignore(SIGPIPE);
  Ignore(SIGXFSZ);
}

bool StandardInputWasClosed() { return standard_input_was_closed; }

}  // namespace realcheck
