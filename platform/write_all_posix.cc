/*
 * Writes bytes to a descriptor until they are out, and decides after a failed call whether to make
 * it again. WriteAll asks MustRetry, which polls for as long as WaitMillisecondsLeft allows; the
 * deadline behind it is set once and not moved, so many short waits cannot add up past it.
 */
#include "platform/write_all_posix.h"

#include <poll.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>

#include "platform/wait_limit.h"

namespace realcheck {

namespace {

constexpr std::int64_t kMillisecondsPerSecond = 1000;

std::int64_t NowInMilliseconds() {
  struct timespec now;
  if (::clock_gettime(CLOCK_MONOTONIC, &now) != 0) return 0;
  return static_cast<std::int64_t>(now.tv_sec) * kMillisecondsPerSecond + now.tv_nsec / kNanosecondsPerMillisecond;
}

// The end of the allowance, set by the first wait: a plain flag beside the
// value, since the run has one thread.
std::int64_t wait_deadline = 0;
bool wait_started = false;

}  // namespace

int WaitMillisecondsLeft() {
  const std::int64_t now = NowInMilliseconds();
  if (!wait_started) {
    wait_deadline = now + kLongestWaitMilliseconds;
    wait_started = true;
  }
  return now >= wait_deadline ? 0 : static_cast<int>(wait_deadline - now);
}

bool MustRetry(int fd, short poll_event) {
  if (errno == EINTR) return true;
  if (errno != EAGAIN && errno != EWOULDBLOCK) return false;
  struct pollfd ready = {fd, poll_event, 0};
  int polled;
  do {
    // Worked out anew on each pass, so that a poll cut short by a signal does not get the full
    // time again.
    const int timeout = poll_event == POLLOUT ? WaitMillisecondsLeft() : -1;
    if (timeout == 0) return false;
    polled = ::poll(&ready, 1, timeout);
  } while (polled < 0 && errno == EINTR);
  return polled > 0;
}

std::size_t WriteAll(int fd, const void* bytes, std::size_t size) {
  const auto* next = static_cast<const unsigned char*>(bytes);
  std::size_t written = 0;
  while (written < size) {
    const ssize_t count = ::write(fd, next + written, size - written);
    // The sign is tested first, since errno says nothing after a write that succeeded.
    if (count < 0 && MustRetry(fd, POLLOUT)) continue;
    if (count <= 0) break;
    written += static_cast<std::size_t>(count);
  }
  return written;
}

}  // namespace realcheck
