/*
 * Stands between the program and its read, write and open64 calls to make those on one file fail,
 * stop short or be interrupted. InstallFaults records the plan and the file's device and inode;
 * the wrappers compare against that identity and pass calls on other files through. The state
 * belongs to the process, so a plan installed in a forked child leaves the parent alone.
 */
#include "tests/support/fault_injection.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdarg>

extern "C" ssize_t __real_read(int fd, void* buffer, size_t size);
extern "C" ssize_t __real_write(int fd, const void* buffer, size_t size);
extern "C" int __real_open64(const char* path, int flags, ...);

namespace {

FaultPlan plan;
bool installed = false;
dev_t device = 0;
ino_t inode = 0;
bool interrupted_last_call = false;

bool Targets(int fd) {
  if (!installed) return false;
  struct stat status;
  return ::fstat(fd, &status) == 0 && status.st_dev == device && status.st_ino == inode;
}

// True when this call is to be interrupted: every other call on the target.
bool InterruptNow() {
  // The flag is shared by reads and writes and flips on each call: the first gets EINTR, the retry
  // goes through, the next is interrupted again.
  if (!plan.interrupt_each_call) return false;
  interrupted_last_call = !interrupted_last_call;
  if (interrupted_last_call) errno = EINTR;
  return interrupted_last_call;
}

}  // namespace

void InstallFaults(const FaultPlan& new_plan) {
  plan = new_plan;
  struct stat status;
  // The file must exist by now; when stat fails, no faults apply.
  installed = ::stat(plan.path.c_str(), &status) == 0;
  device = status.st_dev;
  inode = status.st_ino;
}

extern "C" ssize_t __wrap_read(int fd, void* buffer, size_t size) {
  if (!Targets(fd)) return __real_read(fd, buffer, size);
  if (InterruptNow()) return -1;
  if (plan.fail_read_at >= 0) {
    const off_t offset = ::lseek(fd, 0, SEEK_CUR);
    if (offset >= plan.fail_read_at) {
      errno = EIO;
      return -1;
    }
    // Shortens the read to stop at the failing offset: with fail_read_at 5, a 4096-byte read from
    // 0 asks for 5 bytes and the next one fails.
    const off_t left = plan.fail_read_at - offset;
    if (static_cast<off_t>(size) > left) size = static_cast<size_t>(left);
  }
  return __real_read(fd, buffer, size);
}

extern "C" ssize_t __wrap_write(int fd, const void* buffer, size_t size) {
  if (!Targets(fd)) return __real_write(fd, buffer, size);
  if (InterruptNow()) return -1;
  if (plan.most_per_write != 0 && size > plan.most_per_write) size = plan.most_per_write;
  return __real_write(fd, buffer, size);
}

// Opens of the target fail when the plan says so; the file is told by its
// device and inode, so any name for it counts.
extern "C" int __wrap_open64(const char* path, int flags, ...) {
  mode_t mode = 0;
  if ((flags & O_CREAT) != 0) {
    va_list arguments;
    va_start(arguments, flags);
    mode = static_cast<mode_t>(va_arg(arguments, int));
    va_end(arguments);
  }
  if (installed && plan.fail_open_with != 0) {
    struct stat status;
    if (::stat(path, &status) == 0 && status.st_dev == device && status.st_ino == inode) {
      errno = plan.fail_open_with;
      return -1;
    }
  }
  return __real_open64(path, flags, mode);
}
