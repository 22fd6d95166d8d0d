#ifndef REALCHECK_TESTS_SUPPORT_ANONYMOUS_FILE_POSIX_H_
#define REALCHECK_TESTS_SUPPORT_ANONYMOUS_FILE_POSIX_H_

#include <stdlib.h>
#include <unistd.h>

#include <cstddef>
#include <stdexcept>
#include <string>

// A temporary file with no name, to catch a program's stream: it goes when
// its last descriptor is closed.
inline int AnonymousFile() {
  char path[] = "/tmp/capture_XXXXXX";
  const int fd = ::mkstemp(path);
  if (fd < 0) throw std::runtime_error("mkstemp failed");
  ::unlink(path);
  return fd;
}

// Everything written to `fd` so far.
inline std::string ReadFromStart(int fd) {
  std::string bytes;
  ::lseek(fd, 0, SEEK_SET);
  char chunk[4096];
  ssize_t count;
  while ((count = ::read(fd, chunk, sizeof chunk)) > 0) bytes.append(chunk, static_cast<std::size_t>(count));
  return bytes;
}

#endif  // REALCHECK_TESTS_SUPPORT_ANONYMOUS_FILE_POSIX_H_
