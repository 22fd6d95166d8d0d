#include "platform/files.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/write_all_posix.h"

namespace realcheck {

namespace {

constexpr mode_t kNewFileMode = 0666;  // less the umask

int Descriptor(FileHandle file) { return static_cast<int>(file.value); }

// Opens without waiting for the other end of a FIFO. The descriptor stays
// non-blocking: a read or write that would wait (a FIFO whose writer has
// written nothing yet) waits in poll instead (MustRetry). A regular file
// never waits, so it costs nothing.
int OpenWithoutWaiting(const char* name, int flags) {
  int fd;
  do {
    fd = ::open(name, flags | O_NONBLOCK | O_CLOEXEC, kNewFileMode);
  } while (fd < 0 && errno == EINTR);
  return fd;
}

// Opens and, on a FIFO, waits until its other end is opened too.
int OpenWaiting(const char* name, int flags) {
  int fd;
  do {
    fd = ::open(name, flags | O_CLOEXEC);
  } while (fd < 0 && errno == EINTR);
  return fd;
}

bool IsRegular(int fd) {
  struct stat status;
  return ::fstat(fd, &status) == 0 && S_ISREG(status.st_mode);
}

// Waits for an exclusive lock of the whole file; released when it is closed.
// A file system that has no locks is written unlocked, as it always was.
bool LockWholeFile(int fd) {
  struct flock lock = {};
  lock.l_type = F_WRLCK;
  lock.l_whence = SEEK_SET;
  lock.l_start = 0;
  lock.l_len = 0;  // to the end, however long the file grows
  for (;;) {
    if (::fcntl(fd, F_SETLKW, &lock) == 0) return true;
    if (errno == EINTR) continue;
    return errno == ENOLCK || errno == EINVAL || errno == EOPNOTSUPP;
  }
}

}  // namespace

OpenOutcome OpenFileForReading(const char* name, FileHandle& file) {
  const int fd = OpenWithoutWaiting(name, O_RDONLY);
  if (fd < 0) return errno == ENOENT || errno == ENOTDIR ? OpenOutcome::kMissing : OpenOutcome::kFailed;
  file.value = fd;
  return OpenOutcome::kOpened;
}

bool OpenStandardInput(FileHandle& file) {
  if (::fcntl(STDIN_FILENO, F_GETFD) < 0) return false;
  file.value = STDIN_FILENO;
  return true;
}

bool OpenStandardOutput(FileHandle& file) {
  if (::fcntl(STDOUT_FILENO, F_GETFD) < 0) return false;
  file.value = STDOUT_FILENO;
  return true;
}

bool WriteToFile(FileHandle file, const unsigned char* bytes, std::size_t size) {
  return WriteAll(Descriptor(file), bytes, size) == size;
}

WriteStatus WriteToStream(FileHandle file, const unsigned char* bytes, std::size_t size) {
  errno = 0;
  if (WriteAll(Descriptor(file), bytes, size) == size) return WriteStatus::kWritten;
  return errno == EPIPE ? WriteStatus::kReaderGone : WriteStatus::kFailed;
}

bool OpenFileForAppending(const char* name, FileHandle& file) {
  const int fd = OpenWithoutWaiting(name, O_WRONLY | O_CREAT | O_APPEND);
  if (fd < 0) return false;
  file.value = fd;
  return true;
}

bool RemoveFile(const char* name) { return ::unlink(name) == 0; }

OpenOutcome OpenPipeForReading(const char* name, FileHandle& file) {
  const int fd = OpenWaiting(name, O_RDONLY);
  if (fd < 0) return errno == ENOENT || errno == ENOTDIR ? OpenOutcome::kMissing : OpenOutcome::kFailed;
  file.value = fd;
  return OpenOutcome::kOpened;
}

bool OpenPipeForWriting(const char* name, FileHandle& file) {
  const int fd = OpenWaiting(name, O_WRONLY);
  if (fd < 0) return false;
  file.value = fd;
  return true;
}

// access() checks the mode bits, read-only mounts and immutable directories
// alike (for root too); search permission is needed to create a file inside.
bool IsWritableDirectory(const char* name) {
  struct stat status;
  return ::stat(name, &status) == 0 && S_ISDIR(status.st_mode) && ::access(name, W_OK | X_OK) == 0;
}

bool IsPathSeparator(char byte) { return byte == '/'; }

bool MeasureOpenFile(FileHandle& file, std::int64_t& length) {
  struct stat status;
  if (::fstat(Descriptor(file), &status) != 0 || S_ISDIR(status.st_mode)) return false;
  length = static_cast<std::int64_t>(status.st_size);
  return true;
}

bool OpenFileForRewriting(const char* name, FileHandle& file) {
  const int fd = OpenWithoutWaiting(name, O_WRONLY | O_CREAT);
  if (fd < 0) return false;
  file.value = fd;
  return true;
}

bool IsOneOfFiles(FileHandle file, const char* const* names, std::size_t count) {
  struct stat open_status;
  if (::fstat(Descriptor(file), &open_status) != 0 || !S_ISREG(open_status.st_mode)) return false;
  for (std::size_t i = 0; i < count; ++i) {
    struct stat named_status;
    if (names[i][0] == '\0' || ::stat(names[i], &named_status) != 0) continue;
    if (open_status.st_dev == named_status.st_dev && open_status.st_ino == named_status.st_ino) return true;
  }
  return false;
}

bool RewriteFile(FileHandle file, const unsigned char* bytes, std::size_t size) {
  const int fd = Descriptor(file);
  const bool regular = IsRegular(fd);
  if (regular && !LockWholeFile(fd)) return false;
  const std::size_t written = WriteAll(fd, bytes, size);
  if (regular && ::ftruncate(fd, static_cast<off_t>(written)) != 0) return false;
  return written == size;
}

std::ptrdiff_t ReadFromFile(FileHandle file, unsigned char* buffer, std::size_t capacity) {
  const int fd = Descriptor(file);
  ssize_t count;
  do {
    count = ::read(fd, buffer, capacity);
  } while (count < 0 && MustRetry(fd, POLLIN));
  return count < 0 ? -1 : static_cast<std::ptrdiff_t>(count);
}

bool CloseFile(FileHandle file) {
  // close() is not retried on EINTR: on Linux the descriptor is gone either way.
  return ::close(Descriptor(file)) == 0;
}

}  // namespace realcheck
