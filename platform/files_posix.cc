#include "platform/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace realcheck {

namespace {

int Descriptor(FileHandle file) { return static_cast<int>(file.value); }

bool OpenWithFlags(const char* name, int flags, FileHandle& file) {
  int fd;
  do {
    fd = ::open(name, flags | O_CLOEXEC, 0666);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) return false;
  file.value = fd;
  return true;
}

}  // namespace

bool OpenFileForReading(const char* name, FileHandle& file) {
  return OpenWithFlags(name, O_RDONLY, file);
}

bool OpenExistingFileForReadWrite(const char* name, FileHandle& file) {
  return OpenWithFlags(name, O_RDWR, file);
}

bool CreateFileForWriting(const char* name, FileHandle& file) {
  return OpenWithFlags(name, O_WRONLY | O_CREAT | O_TRUNC, file);
}

std::int64_t FileSize(FileHandle file) {
  struct stat status;
  if (::fstat(Descriptor(file), &status) != 0) return 0;
  return static_cast<std::int64_t>(status.st_size);
}

std::ptrdiff_t ReadFromFile(FileHandle file, unsigned char* buffer, std::size_t capacity) {
  ssize_t count;
  do {
    count = ::read(Descriptor(file), buffer, capacity);
  } while (count < 0 && errno == EINTR);
  return count < 0 ? -1 : static_cast<std::ptrdiff_t>(count);
}

bool WriteToFile(FileHandle file, const unsigned char* bytes, std::size_t size) {
  while (size > 0) {
    ssize_t count = ::write(Descriptor(file), bytes, size);
    if (count < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    if (count == 0) return false;
    bytes += count;
    size -= static_cast<std::size_t>(count);
  }
  return true;
}

bool CloseFile(FileHandle file) {
  // close() is not retried on EINTR: on Linux the descriptor is gone either way.
  return ::close(Descriptor(file)) == 0;
}

}  // namespace realcheck
