/* The POSIX functions the platform layer calls, each one system call, with
 * the C library's conventions: -1 and errno on failure, the same structure
 * layouts, the same names. Callers are built with 64-bit file offsets, so
 * their headers name the ...64 entry points; on the 64-bit processors served
 * here both names are the same function. */

/* This file defines the functions themselves, under both names, so it sees
 * the headers' plain declarations. */
#undef _FILE_OFFSET_BITS
#define _GNU_SOURCE

#include <errno.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <stdarg.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <termios.h>
#include <time.h>
#include <unistd.h>

#include "platform/linux_runtime/system_call.h"

/* The kernel fills these structures itself, so the C library's must match. */
#if defined(__x86_64__)
_Static_assert(sizeof(struct stat) == 144, "struct stat is the kernel's");
#elif defined(__aarch64__)
_Static_assert(sizeof(struct stat) == 128, "struct stat is the kernel's");
#endif
_Static_assert(sizeof(off_t) == 8, "file offsets are 64-bit");

/* One thread: errno is a plain variable. */
static int error_number;

int* __errno_location(void) { return &error_number; }

long SystemCallResult(long kernel_result) {
  enum { kLargestErrorNumber = 4095 };
  if (kernel_result < 0 && kernel_result >= -kLargestErrorNumber) {
    error_number = (int)-kernel_result;
    return -1;
  }
  return kernel_result;
}

/* ---- Files ---- */

static int TakesMode(int flags) { return (flags & O_CREAT) != 0 || (flags & O_TMPFILE) == O_TMPFILE; }

static int OpenAt(int directory, const char* path, int flags, int mode) {
  return (int)SystemCallResult(SystemCall4(SYS_openat, directory, (long)path, flags, mode));
}

/* The mode comes only with a call that may create a file. */
static int ModeArgument(int flags, va_list* arguments) { return TakesMode(flags) ? va_arg(*arguments, int) : 0; }

int openat(int directory, const char* path, int flags, ...) {
  va_list arguments;
  va_start(arguments, flags);
  const int mode = ModeArgument(flags, &arguments);
  va_end(arguments);
  return OpenAt(directory, path, flags, mode);
}

int open(const char* path, int flags, ...) {
  va_list arguments;
  va_start(arguments, flags);
  const int mode = ModeArgument(flags, &arguments);
  va_end(arguments);
  return OpenAt(AT_FDCWD, path, flags, mode);
}

/* The 64-bit offset names are the same functions, where the types are the same. */
extern __typeof(openat) openat64 __attribute__((alias("openat")));
extern __typeof(open) open64 __attribute__((alias("open")));

ssize_t read(int descriptor, void* buffer, size_t capacity) {
  return SystemCallResult(SystemCall3(SYS_read, descriptor, (long)buffer, (long)capacity));
}

ssize_t write(int descriptor, const void* bytes, size_t size) {
  return SystemCallResult(SystemCall3(SYS_write, descriptor, (long)bytes, (long)size));
}

int close(int descriptor) { return (int)SystemCallResult(SystemCall3(SYS_close, descriptor, 0, 0)); }

int unlink(const char* path) { return (int)SystemCallResult(SystemCall3(SYS_unlinkat, AT_FDCWD, (long)path, 0)); }

int access(const char* path, int mode) {
  return (int)SystemCallResult(SystemCall4(SYS_faccessat, AT_FDCWD, (long)path, mode, 0));
}

/* ppoll, which every architecture has; a negative timeout waits for ever. */
int poll(struct pollfd* descriptors, nfds_t count, int timeout_milliseconds) {
  struct timespec timeout = {timeout_milliseconds / 1000, (long)(timeout_milliseconds % 1000) * 1000000L};
  return (int)SystemCallResult(SystemCall6(SYS_ppoll, (long)descriptors, (long)count,
                                           timeout_milliseconds < 0 ? 0 : (long)&timeout, 0, 0, 0));
}

/* dup3, which every architecture has, refuses equal descriptors, where dup2
 * only checks that the descriptor is open. */
int dup2(int descriptor, int new_descriptor) {
  if (descriptor == new_descriptor) {
    return (int)SystemCallResult(SystemCall3(SYS_fcntl, descriptor, F_GETFD, 0)) < 0 ? -1 : descriptor;
  }
  return (int)SystemCallResult(SystemCall3(SYS_dup3, descriptor, new_descriptor, 0));
}

int fstat(int descriptor, struct stat* status) {
  return (int)SystemCallResult(SystemCall3(SYS_fstat, descriptor, (long)status, 0));
}

int fstat64(int descriptor, struct stat64* status) { return fstat(descriptor, (struct stat*)status); }

int stat(const char* path, struct stat* status) {
  return (int)SystemCallResult(SystemCall4(SYS_newfstatat, AT_FDCWD, (long)path, (long)status, 0));
}

int stat64(const char* path, struct stat64* status) { return stat(path, (struct stat*)status); }

int ftruncate(int descriptor, off_t length) {
  return (int)SystemCallResult(SystemCall3(SYS_ftruncate, descriptor, length, 0));
}

extern __typeof(ftruncate) ftruncate64 __attribute__((alias("ftruncate")));

off_t lseek(int descriptor, off_t offset, int whence) {
  return SystemCallResult(SystemCall3(SYS_lseek, descriptor, offset, whence));
}

extern __typeof(lseek) lseek64 __attribute__((alias("lseek")));

/* The third argument is a pointer, an int or absent, by command. */
static long FcntlArgument(int command, va_list arguments) {
  switch (command) {
    case F_GETLK:
    case F_SETLK:
    case F_SETLKW:
    case F_OFD_GETLK:
    case F_OFD_SETLK:
    case F_OFD_SETLKW:
    case F_GETOWN_EX:
    case F_SETOWN_EX:
      return (long)va_arg(arguments, void*);
    case F_GETFD:
    case F_GETFL:
    case F_GETOWN:
    case F_GETSIG:
    case F_GETLEASE:
    case F_GETPIPE_SZ:
    case F_GET_SEALS:
      return 0;
    default:
      return va_arg(arguments, int);
  }
}

int fcntl(int descriptor, int command, ...) {
  va_list arguments;
  va_start(arguments, command);
  const long argument = FcntlArgument(command, arguments);
  va_end(arguments);
  return (int)SystemCallResult(SystemCall3(SYS_fcntl, descriptor, command, argument));
}

extern __typeof(fcntl) fcntl64 __attribute__((alias("fcntl")));

/* A terminal is a descriptor that answers the terminal-settings request. */
int isatty(int descriptor) {
  struct termios settings; /* at least the kernel's structure */
  return SystemCallResult(SystemCall3(SYS_ioctl, descriptor, TCGETS, (long)&settings)) == 0;
}

/* ---- Time ---- */

int nanosleep(const struct timespec* wait, struct timespec* remaining) {
  return (int)SystemCallResult(SystemCall3(SYS_nanosleep, (long)wait, (long)remaining, 0));
}

/* The system call itself: the runtime maps no vDSO. */
int clock_gettime(clockid_t clock, struct timespec* now) {
  return (int)SystemCallResult(SystemCall3(SYS_clock_gettime, clock, (long)now, 0));
}

/* ---- Signals ---- */

/* The kernel's own structure, which differs from the C library's in order
 * and in the size of the mask (64 signals). */
struct KernelSignalAction {
  __sighandler_t handler;
  unsigned long flags;
  void (*restorer)(void);
  unsigned long mask;
};

#if defined(__x86_64__)
/* On x86-64 a handler returns through a trampoline the program names; the
 * kernel's own restorer flag says one is given. */
#define REALCHECK_STRINGIFY_VALUE(x) #x
#define REALCHECK_STRINGIFY(x) REALCHECK_STRINGIFY_VALUE(x)
enum { kSignalRestorerFlag = 0x04000000 };
void RealcheckReturnFromSignal(void) __attribute__((visibility("hidden")));
__asm__(
    ".text\n"
    ".globl RealcheckReturnFromSignal\n"
    ".hidden RealcheckReturnFromSignal\n"
    ".type RealcheckReturnFromSignal, @function\n"
    "RealcheckReturnFromSignal:\n"
    "  mov $" REALCHECK_STRINGIFY(SYS_rt_sigreturn) ", %eax\n"
    "  syscall\n"
    ".size RealcheckReturnFromSignal, . - RealcheckReturnFromSignal\n");
#endif

int sigaction(int signal_number, const struct sigaction* restrict action, struct sigaction* restrict old_action) {
  struct KernelSignalAction kernel_action;
  struct KernelSignalAction kernel_old_action;
  if (action != NULL) {
    kernel_action.handler = action->sa_handler;
    kernel_action.flags = (unsigned long)(unsigned)action->sa_flags;
    kernel_action.restorer = action->sa_restorer;
    kernel_action.mask = action->sa_mask.__val[0];
#if defined(__x86_64__)
    kernel_action.flags |= kSignalRestorerFlag;
    kernel_action.restorer = RealcheckReturnFromSignal;
#endif
  }
  const long result = SystemCall4(SYS_rt_sigaction, signal_number, action != NULL ? (long)&kernel_action : 0,
                                  old_action != NULL ? (long)&kernel_old_action : 0, sizeof kernel_action.mask);
  if (SystemCallResult(result) < 0) return -1;
  if (old_action != NULL) {
    sigemptyset(&old_action->sa_mask);
    old_action->sa_handler = kernel_old_action.handler;
    old_action->sa_flags = (int)kernel_old_action.flags;
    old_action->sa_restorer = kernel_old_action.restorer;
    old_action->sa_mask.__val[0] = kernel_old_action.mask;
  }
  return 0;
}

/* The BSD semantics the C library gives signal(): calls restarted, the
 * signal itself held off while its handler runs. */
__sighandler_t signal(int signal_number, __sighandler_t handler) {
  struct sigaction action;
  struct sigaction old_action;
  sigemptyset(&action.sa_mask);
  if (sigaddset(&action.sa_mask, signal_number) != 0) return SIG_ERR;
  action.sa_handler = handler;
  action.sa_flags = SA_RESTART;
  action.sa_restorer = NULL;
  if (sigaction(signal_number, &action, &old_action) != 0) return SIG_ERR;
  return old_action.sa_handler;
}

/* The kernel's mask holds 64 signals: the first word of the C library's set. */
int sigprocmask(int how, const sigset_t* restrict set, sigset_t* restrict old_set) {
  unsigned long kernel_set = set != NULL ? set->__val[0] : 0;
  unsigned long kernel_old_set = 0;
  const long result = SystemCall4(SYS_rt_sigprocmask, how, set != NULL ? (long)&kernel_set : 0,
                                  old_set != NULL ? (long)&kernel_old_set : 0, sizeof kernel_set);
  if (SystemCallResult(result) < 0) return -1;
  if (old_set != NULL) {
    sigemptyset(old_set);
    old_set->__val[0] = kernel_old_set;
  }
  return 0;
}

/* Every signal; the kernel itself never holds off SIGKILL and SIGSTOP. */
int sigfillset(sigset_t* set) {
  for (size_t i = 0; i < sizeof set->__val / sizeof set->__val[0]; ++i) set->__val[i] = ~0UL;
  return 0;
}

int sigemptyset(sigset_t* set) {
  for (size_t i = 0; i < sizeof set->__val / sizeof set->__val[0]; ++i) set->__val[i] = 0;
  return 0;
}

int sigaddset(sigset_t* set, int signal_number) {
  enum { kSignals = 64, kBitsPerWord = 8 * sizeof(unsigned long) };
  if (signal_number < 1 || signal_number > kSignals) {
    error_number = EINVAL;
    return -1;
  }
  const unsigned bit = (unsigned)(signal_number - 1);
  set->__val[bit / kBitsPerWord] |= 1UL << (bit % kBitsPerWord);
  return 0;
}
