#include "platform/write_all_posix.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>

namespace realcheck {

bool MustRetry(int fd, short poll_event) {
  if (errno == EINTR) return true;
  if (errno != EAGAIN && errno != EWOULDBLOCK) return false;
  struct pollfd ready = {fd, poll_event, 0};
  int polled;
  do {
    polled = ::poll(&ready, 1, -1);
  } while (polled < 0 && errno == EINTR);
  return polled > 0;
}

std::size_t WriteAll(int fd, const void* bytes, std::size_t size) {
  const auto* next = static_cast<const unsigned char*>(bytes);
  std::size_t written = 0;
  while (written < size) {
    const ssize_t count = ::write(fd, next + written, size - written);
    if (count < 0 && MustRetry(fd, POLLOUT)) continue;
    if (count <= 0) break;
    written += static_cast<std::size_t>(count);
  }
  return written;
}

}  // namespace realcheck
