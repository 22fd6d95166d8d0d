/*
 * Makes read and write calls on one chosen file fail, stop short or be interrupted, while other
 * descriptors go straight to the real calls. It relies on the linker's --wrap option, which routes
 * calls to the __wrap_ functions and leaves the originals as __real_. InstallFaults must run
 * first, when the file already exists, because it records the device and inode that later calls
 * are matched against.
 */
#include "tests/fault_injection.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

extern "C" ssize_t __real_read(int fd, void* buffer, size_t size);
extern "C" ssize_t __real_write(int fd, const void* buffer, size_t size);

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
  if (!plan.interrupt_each_call) return false;
  interrupted_last_call = !interrupted_last_call;
  if (interrupted_last_call) errno = EINTR;
  return interrupted_last_call;
}

}  // namespace

void InstallFaults(const FaultPlan& new_plan) {
  plan = new_plan;
  struct stat status;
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
    const off_t left = plan.fail_read_at - offset;
    // With fail_read_at 100 and the offset at 90, a 64-byte read is cut to 10 bytes; the next one
    // starts at 100 and gets EIO.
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
