#include "platform/files.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>

#include "platform/process.h"
#include "platform/write_all_posix.h"

namespace realcheck {

namespace {

constexpr mode_t kNewFileMode = 0666;  // less the umask

// How often a lock held by another process is tried again.
constexpr int kLockRetryMilliseconds = 2;

// The standard descriptors a result file may name, output and error first:
// standard input is one too when it is open for writing.
constexpr int kWritableStandardDescriptors[] = {STDOUT_FILENO, STDERR_FILENO, STDIN_FILENO};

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

FileIdentity IdentityOf(const struct stat& status) {
  FileIdentity identity;
  identity.regular = S_ISREG(status.st_mode);
  identity.volume = static_cast<std::uint64_t>(status.st_dev);
  identity.index = static_cast<std::uint64_t>(status.st_ino);
  return identity;
}

// A report file held by the descriptor `fd`, which names what `status` describes.
void HoldReportFile(ReportFile& file, int fd, const struct stat& status, bool standard) {
  file.handle.value = fd;
  file.identity = IdentityOf(status);
  file.standard = standard;
}

// The same object, of any type: a device, a pipe and a socket included.
bool SameObject(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

bool OpenForWriting(int fd) {
  const int flags = ::fcntl(fd, F_GETFL);
  return flags >= 0 && (flags & O_ACCMODE) != O_RDONLY;
}

// The standard descriptor open for writing on the object `named` describes;
// -1 when there is none.
int StandardDescriptorOf(const struct stat& named) {
  for (const int fd : kWritableStandardDescriptors) {
    struct stat standard;
    if (::fstat(fd, &standard) == 0 && SameObject(standard, named) && OpenForWriting(fd)) return fd;
  }
  return -1;
}

void Pause(int milliseconds) {
  struct timespec wait = {0, milliseconds * kNanosecondsPerMillisecond};
  while (::nanosleep(&wait, &wait) != 0 && errno == EINTR) {
  }
}

// An exclusive lock of the whole file, owned by the open file itself rather
// than by the process, so that closing a second descriptor of it (see Close)
// does not drop it. Both kinds of lock exclude each other, so it also keeps
// out writers that take the process-owned kind.
#ifdef F_OFD_SETLK
constexpr int kTryLock = F_OFD_SETLK;
#else
constexpr int kTryLock = F_SETLK;
#endif

// Takes an exclusive lock of the whole file, released when it is closed,
// trying again while another process holds it, for the run's waiting
// allowance at most. A file system that has no locks is written unlocked, as
// it always was.
bool LockWholeFile(int fd) {
  struct flock lock = {};
  lock.l_type = F_WRLCK;
  lock.l_whence = SEEK_SET;
  lock.l_start = 0;
  lock.l_len = 0;  // to the end, however long the file grows
  for (;;) {
    if (::fcntl(fd, kTryLock, &lock) == 0) return true;
    if (errno == EINTR) continue;
    if (errno == ENOLCK || errno == EINVAL || errno == EOPNOTSUPP) return true;
    if (errno != EAGAIN && errno != EACCES) return false;
    const int left = WaitMillisecondsLeft();
    if (left == 0) return false;
    Pause(left < kLockRetryMilliseconds ? left : kLockRetryMilliseconds);
  }
}

// Holds off every signal that can be held off (all but SIGKILL and SIGSTOP)
// while it lives; one that arrives meanwhile is acted on when it ends, so a
// process told to end still ends by it.
class SignalsHeld {
 public:
  SignalsHeld() {
    sigset_t all;
    ::sigfillset(&all);
    held_ = ::sigprocmask(SIG_BLOCK, &all, &before_) == 0;
  }
  ~SignalsHeld() {
    if (held_) ::sigprocmask(SIG_SETMASK, &before_, nullptr);
  }
  SignalsHeld(const SignalsHeld&) = delete;
  SignalsHeld& operator=(const SignalsHeld&) = delete;

 private:
  sigset_t before_;
  bool held_ = false;
};

bool CutToNothing(int fd) { return ::ftruncate(fd, 0) == 0; }

// Closes a written report file. A close can fail after every write
// succeeded (a network file system reports its write-back then): the file is
// then cut to nothing through a second descriptor, taken before, which also
// keeps the lock until the cut is made.
bool Close(int fd) {
  const int spare = ::fcntl(fd, F_DUPFD_CLOEXEC, 0);
  const bool closed = ::close(fd) == 0;
  if (spare < 0) return closed;
  if (!closed) CutToNothing(spare);
  ::close(spare);
  return closed;
}

// The earlier contents are cut only when the report would not cover them:
// cutting a file that holds data costs a flush of its blocks on close on
// ext4 (bench/write_order.sh), and a write of the report at the start of the
// file replaces shorter contents in one step.
bool RewriteRegularFile(int fd, const unsigned char* bytes, std::size_t size) {
  if (!LockWholeFile(fd)) {
    ::close(fd);
    return false;
  }
  const SignalsHeld held;
  // The length under the lock: another writer may have changed it since the open.
  struct stat status;
  const bool longer = ::fstat(fd, &status) != 0 || status.st_size > static_cast<off_t>(size);
  if (longer && !CutToNothing(fd)) {
    ::close(fd);
    return false;
  }
  const std::size_t written = WriteAll(fd, bytes, size);
  if (written != size) {
    if (written > 0) CutToNothing(fd);
    ::close(fd);
    return false;
  }
  return Close(fd);
}

}  // namespace

OpenOutcome OpenFileForReading(const char* name, FileHandle& file) {
  const int fd = OpenWithoutWaiting(name, O_RDONLY);
  if (fd < 0) return errno == ENOENT || errno == ENOTDIR ? OpenOutcome::kMissing : OpenOutcome::kFailed;
  file.value = fd;
  return OpenOutcome::kOpened;
}

bool OpenStandardInput(FileHandle& file) {
  if (StandardInputWasClosed() || ::fcntl(STDIN_FILENO, F_GETFD) < 0) return false;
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

bool OpenFeedbackFileForAppending(const char* name, bool create_new, ReportFile& file) {
  const int fd =
      OpenWithoutWaiting(name, O_WRONLY | O_CREAT | O_APPEND | O_NOFOLLOW | (create_new ? O_EXCL : 0));
  if (fd < 0) return false;
  struct stat status;
  if (::fstat(fd, &status) != 0) {
    ::close(fd);
    return false;
  }
  HoldReportFile(file, fd, status, false);
  return true;
}

bool AppendToReportFile(FileHandle file, const unsigned char* bytes, std::size_t size, bool close) {
  const int fd = Descriptor(file);
  const SignalsHeld held;
  const bool written = WriteAll(fd, bytes, size) == size;
  const bool closed = !close || ::close(fd) == 0;
  return written && closed;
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

bool MeasureOpenFile(FileHandle& file, std::int64_t& length, FileIdentity& identity) {
  struct stat status;
  if (::fstat(Descriptor(file), &status) != 0 || S_ISDIR(status.st_mode)) return false;
  length = static_cast<std::int64_t>(status.st_size);
  identity = IdentityOf(status);
  return true;
}

// A name that leads nowhere (nothing there, a file where a directory should
// be, a loop of links, a name too long) names no file; any other failure
// leaves open which file it names.
NameLookup IdentifyNamedFile(const char* name, FileIdentity& identity) {
  struct stat status;
  if (::stat(name, &status) == 0) {
    identity = IdentityOf(status);
    return NameLookup::kFound;
  }
  if (errno == ENOENT || errno == ENOTDIR || errno == ELOOP || errno == ENAMETOOLONG) return NameLookup::kNoFile;
  return NameLookup::kUnknown;
}

// A name of a standard descriptor's object is told by the object itself:
// opened and measured, or, where it cannot be opened by name (a socket), by
// its name alone.
bool OpenReportFile(const char* name, ReportFileKind kind, ReportFile& file) {
  const bool feedback = kind == ReportFileKind::kFeedbackFile;
  const int fd = OpenWithoutWaiting(name, O_WRONLY | O_CREAT | (feedback ? O_NOFOLLOW : 0));
  struct stat status;
  const bool measured = fd >= 0 ? ::fstat(fd, &status) == 0 : !feedback && ::stat(name, &status) == 0;
  const int standard = measured && !feedback ? StandardDescriptorOf(status) : -1;
  if (standard >= 0) {
    if (fd >= 0) ::close(fd);
    HoldReportFile(file, standard, status, true);
    return true;
  }
  if (fd < 0) return false;
  if (!measured) {
    ::close(fd);
    return false;
  }
  HoldReportFile(file, fd, status, false);
  return true;
}

bool ReplaceReportFile(ReportFile& file, const unsigned char* bytes, std::size_t size) {
  const int fd = Descriptor(file.handle);
  if (file.standard) return WriteAll(fd, bytes, size) == size;
  if (file.identity.regular) return RewriteRegularFile(fd, bytes, size);
  const bool written = WriteAll(fd, bytes, size) == size;
  const bool closed = ::close(fd) == 0;
  return written && closed;
}

void CloseUnwrittenReportFile(ReportFile& file) {
  if (!file.standard) ::close(Descriptor(file.handle));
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
