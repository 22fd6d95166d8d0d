/* The checker's own Linux runtime on its own: a program linked over it alone
 * (no C library, no test framework) that calls every function the runtime
 * provides and compares the results with the C library's conventions. It
 * exits with status 0 when all hold; each failure is named on standard error.
 *
 *   linux_runtime_test SCRATCH_FILE
 *
 * The environment must hold REALCHECK_RUNTIME_TEST=present. */
#include <errno.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include "platform/linux_runtime/system_call.h"

// Runs groups of checks one after another and turns the outcome into the exit status. The checks
// go through one reporting helper, which names a failed condition on standard error, counts it and
// lets the run go on. The signal group is one chain: the handler it installs raises a shared
// counter, and later checks expect exact totals, so its steps can't be reordered. Much of the rest
// leans on the process's starting state, such as default signal actions and an empty signal mask.
static int failures;
static int initializer_ran;
// Volatile because the handler changes it between two ordinary reads; without it the compiler
// could reuse an old value in the comparisons.
static volatile sig_atomic_t signals_caught;

__attribute__((constructor)) static void MarkInitializerRun(void) { initializer_ran = 1; }

// The condition is evaluated before the call, so the writes here can't disturb the errno it
// tested. They may change errno afterwards, which is one reason callers set it to 0 before the
// next errno check.
static void Expect(int holds, const char* what) {
  if (holds) return;
  static const char kPrefix[] = "linux_runtime_test: failed: ";
  (void)!write(STDERR_FILENO, kPrefix, sizeof kPrefix - 1);
  (void)!write(STDERR_FILENO, what, strlen(what));
  (void)!write(STDERR_FILENO, "\n", 1);
  ++failures;
}

static void CatchSignal(int signal_number) {
  if (signal_number == SIGUSR1) ++signals_caught;
}

static void TestStartAndEnvironment(int argc, char** argv) {
  Expect(initializer_ran, "static initialisers run before main");
  // The array ends with a null pointer at argv[argc], so with one argument argv[2] is that
  // terminator; it is read only once argc is known to be 2.
  Expect(argc == 2 && argv[2] == NULL, "argc and argv from the stack");
  const char* value = getenv("REALCHECK_RUNTIME_TEST");
  // sizeof counts the terminating NUL, so 8 bytes are compared and a longer value such as
  // "presents" fails.
  Expect(value != NULL && memcmp(value, "present", sizeof "present") == 0, "getenv finds a variable");
  Expect(getenv("REALCHECK_RUNTIME_TES") == NULL, "getenv matches whole names only");
  Expect(getenv("REALCHECK_RUNTIME_TEST_ABSENT") == NULL, "getenv of a missing variable");
}

static void TestMemoryFunctions(void) {
  char text[16] = "abcdefgh";
  // Source and target overlap: a plain forward copy would read bytes it had just written and leave
  // "abababab".
  memmove(text + 2, text, 6);
  Expect(memcmp(text, "ababcdef", 8) == 0, "memmove to a higher overlapping place");
  // The opposite overlap: copying from the last byte backwards would leave "efefefef".
  memmove(text, text + 2, 6);
  Expect(memcmp(text, "abcdefef", 8) == 0, "memmove to a lower overlapping place");
  memset(text, 'x', 3);
  memcpy(text + 3, "yz", 2);
  Expect(memcmp(text, "xxxyzfef", 8) == 0, "memset and memcpy");
  Expect(memcmp("ab", "ac", 2) < 0 && memcmp("ac", "ab", 2) > 0, "memcmp orders by unsigned bytes");
  Expect(memcmp("\x80", "\x01", 1) > 0, "memcmp compares bytes as unsigned");
  Expect(strlen("") == 0 && strlen("four") == 4, "strlen");
  Expect(strcmp("dumb", "dumb") == 0 && strcmp("dum", "dumb") < 0 && strcmp("dumb", "dum") > 0,
         "strcmp of equal texts and of a prefix");
  Expect(strcmp("\x80", "\x01") > 0, "strcmp compares bytes as unsigned");
  char copied[8] = "xxxxxxx";
  // The array starts as seven x's and a NUL. The copy may change only the first four bytes, so the
  // three x's behind the new NUL must survive.
  Expect(strcpy(copied, "abc") == copied && memcmp(copied, "abc\0xxx", 8) == 0, "strcpy stops after the NUL");
}

static void TestFiles(const char* path) {
  // The mode applies only when the file is created. A scratch file already there with other
  // permissions keeps them, and the fstat check below fails.
  const int file = open(path, O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  Expect(file >= 0, "open creates a file");
  Expect(write(file, "abc", 3) == 3, "write");
  struct stat status;
  Expect(fstat(file, &status) == 0 && status.st_size == 3 && (status.st_mode & 0777) == 0600,
         "fstat gives the size and the mode");
  Expect(fcntl(file, F_GETFD) == FD_CLOEXEC, "fcntl F_GETFD shows close-on-exec");
  Expect((fcntl(file, F_GETFL) & O_ACCMODE) == O_RDWR, "fcntl F_GETFL shows the access mode");
  // A length of 0 locks from the start to the end of the file, however far it grows. F_SETLKW
  // waits, so a conflicting lock held by another process would stall the test here.
  struct flock lock = {.l_type = F_WRLCK, .l_whence = SEEK_SET, .l_start = 0, .l_len = 0};
  Expect(fcntl(file, F_SETLKW, &lock) == 0, "fcntl F_SETLKW takes a write lock");
  Expect(ftruncate(file, 1) == 0, "ftruncate");
  Expect(stat(path, &status) == 0 && status.st_size == 1, "stat sees the cut file");
  // Cutting the file doesn't move the offset, which is still 3 after the write; without the rewind
  // the first read would return 0 bytes.
  Expect(lseek(file, 0, SEEK_SET) == 0, "lseek");
  char byte = 0;
  Expect(read(file, &byte, 1) == 1 && byte == 'a' && read(file, &byte, 1) == 0, "read up to the end");
  errno = 0;
  Expect(isatty(file) == 0 && errno == ENOTTY, "isatty of a file is 0 with ENOTTY");
  Expect(close(file) == 0, "close");
  errno = 0;
  Expect(close(file) == -1 && errno == EBADF, "close of a closed descriptor fails with EBADF");

  Expect(access(path, R_OK | W_OK) == 0, "access to a file of one's own");
  errno = 0;
  Expect(access("/nonexistent/realcheck", F_OK) == -1 && errno == ENOENT, "access to a missing file: ENOENT");
  errno = 0;
  Expect(open("/nonexistent/realcheck", O_RDONLY) == -1 && errno == ENOENT, "open of a missing file: ENOENT");
  const int removed = open(path, O_WRONLY | O_CREAT | O_APPEND, 0600);
  Expect(removed >= 0 && close(removed) == 0 && unlink(path) == 0, "unlink of a file of one's own");
  errno = 0;
  Expect(stat(path, &status) == -1 && errno == ENOENT, "the unlinked file is gone");
  errno = 0;
  Expect(unlink(path) == -1 && errno == ENOENT, "unlink of a missing file: ENOENT");
  errno = 0;
  Expect(stat("/nonexistent/realcheck", &status) == -1 && errno == ENOENT, "stat of a missing file: ENOENT");

  const int null_device = open("/dev/null", O_RDONLY | O_NONBLOCK);
  Expect(null_device >= 0 && (fcntl(null_device, F_GETFL) & O_NONBLOCK) != 0, "open with O_NONBLOCK");
  // The flags are read, one bit is cleared and the result is written back, so the other status
  // flags stay as they were.
  Expect(fcntl(null_device, F_SETFL, fcntl(null_device, F_GETFL) & ~O_NONBLOCK) == 0 &&
             (fcntl(null_device, F_GETFL) & O_NONBLOCK) == 0,
         "fcntl F_SETFL clears O_NONBLOCK");
  // No events are requested and the timeout is 0, so only error conditions can show. This needs
  // descriptor 99 to be closed, also in what the parent process passes on.
  struct pollfd polled[2] = {{null_device, 0, 0}, {99, 0, 0}};
  Expect(poll(polled, 2, 0) == 1 && polled[0].revents == 0 && polled[1].revents == POLLNVAL,
         "poll tells a closed descriptor from an open one at once");
  const int copy = dup2(null_device, 100);
  Expect(copy == 100 && fcntl(copy, F_GETFD) == 0, "dup2 onto a chosen descriptor, without close-on-exec");
  // Linux's dup3 call refuses equal descriptors with EINVAL, so a dup2 built on it has to treat
  // this case apart. The check after the close covers its other half: a closed number must fail,
  // not simply be returned.
  Expect(dup2(copy, copy) == copy, "dup2 of a descriptor onto itself");
  close(copy);
  errno = 0;
  Expect(dup2(copy, copy) == -1 && errno == EBADF, "dup2 of a closed descriptor onto itself fails with EBADF");
  const int directory = open("/", O_RDONLY | O_DIRECTORY);
  Expect(directory >= 0 && openat(directory, "dev/null", O_RDONLY) >= 0, "openat relative to a directory");
}

static void TestSignals(void) {
  struct sigaction ignore = {.sa_handler = SIG_IGN};
  struct sigaction old;
  // Ignored signals stay ignored across exec, so a parent that ignores SIGPIPE makes the SIG_DFL
  // comparison fail.
  Expect(sigaction(SIGPIPE, &ignore, &old) == 0 && old.sa_handler == SIG_DFL, "sigaction ignores SIGPIPE");
  Expect(sigaction(SIGPIPE, NULL, &old) == 0 && old.sa_handler == SIG_IGN, "sigaction reads the action back");
  Expect(signal(SIGXFSZ, SIG_IGN) == SIG_DFL && signal(SIGXFSZ, SIG_IGN) == SIG_IGN, "signal ignores SIGXFSZ");
  errno = 0;
  Expect(signal(0, SIG_IGN) == SIG_ERR && errno == EINVAL, "signal of no signal fails with EINVAL");

  // A handler that runs and returns: the return path through the kernel works.
  Expect(signal(SIGUSR1, CatchSignal) == SIG_DFL, "signal installs a handler");
  // Signal n is bit n - 1 of the mask: where SIGUSR1 is 10, the expected word is 1 << 9, or 0x200.
  struct sigaction installed;
  Expect(sigaction(SIGUSR1, NULL, &installed) == 0 && installed.sa_handler == CatchSignal &&
             (installed.sa_flags & SA_RESTART) != 0 && installed.sa_mask.__val[0] == 1UL << (SIGUSR1 - 1),
         "signal restarts interrupted calls and holds the signal itself off while its handler runs");
  const long process = SystemCall3(SYS_getpid, 0, 0, 0);
  SystemCall3(SYS_kill, process, SIGUSR1, 0);
  // The second signal shows that returning from the handler restored the mask; had SIGUSR1 stayed
  // blocked, it would be left pending and the count would stop at 1.
  SystemCall3(SYS_kill, process, SIGUSR1, 0);
  Expect(signals_caught == 2, "a handled signal returns to the program, twice");

  // Held off: a signal sent meanwhile waits, and is acted on once released.
  sigset_t all;
  sigset_t before;
  Expect(sigfillset(&all) == 0 && sigprocmask(SIG_BLOCK, &all, &before) == 0, "sigprocmask holds every signal off");
  Expect(before.__val[0] == 0, "sigprocmask gives back the earlier mask");
  // Sent once only: ordinary signals don't queue, so two sent while blocked would still run the
  // handler once.
  SystemCall3(SYS_kill, process, SIGUSR1, 0);
  Expect(signals_caught == 2, "a held signal waits");
  sigset_t held;
  // With a null set nothing changes and the mask is only read. The kernel silently drops SIGKILL
  // from a requested mask, although sigfillset asked for all signals.
  Expect(sigprocmask(SIG_SETMASK, NULL, &held) == 0 && (held.__val[0] & (1UL << (SIGUSR1 - 1))) != 0 &&
             (held.__val[0] & (1UL << (SIGKILL - 1))) == 0,
         "the mask read back holds SIGUSR1, never SIGKILL");
  // A pending signal is delivered before the unblocking call returns, so the count is already 3
  // when the right-hand side reads it.
  Expect(sigprocmask(SIG_SETMASK, &before, NULL) == 0 && signals_caught == 3, "a released signal is acted on");
  errno = 0;
  Expect(sigprocmask(99, &all, NULL) == -1 && errno == EINVAL, "sigprocmask of an unknown action: EINVAL");
}

static void TestTime(void) {
  const struct timespec wait = {0, 1000000};
  struct timespec remaining = {1, 1};
  Expect(nanosleep(&wait, &remaining) == 0, "nanosleep");
  // Nanoseconds may run from 0 to 999999999; this is one too many.
  const struct timespec invalid = {0, 1000000000};
  errno = 0;
  Expect(nanosleep(&invalid, NULL) == -1 && errno == EINVAL, "nanosleep of an invalid time: EINVAL");
  struct timespec first = {0, 0};
  struct timespec second = {0, 0};
  Expect(clock_gettime(CLOCK_MONOTONIC, &first) == 0 && nanosleep(&wait, NULL) == 0 &&
             clock_gettime(CLOCK_MONOTONIC, &second) == 0,
         "clock_gettime");
  // The nanosecond difference may be negative when a second boundary is crossed: from 5 s
  // 999500000 ns to 6 s 700000 ns gives 1000000000 - 998800000 = 1200000.
  const long long elapsed = (second.tv_sec - first.tv_sec) * 1000000000LL + (second.tv_nsec - first.tv_nsec);
  Expect(elapsed >= 1000000 && first.tv_nsec < 1000000000, "the monotonic clock moves on by the time slept");
  errno = 0;
  Expect(clock_gettime((clockid_t)-99, &first) == -1 && errno == EINVAL, "clock_gettime of no clock: EINVAL");
}

int main(int argc, char** argv) {
  TestStartAndEnvironment(argc, argv);
  TestMemoryFunctions();
  // Without the argument there is no path to open; the first group has already counted the wrong
  // argc as a failure, so skipping the file checks can't yield status 0.
  if (argc == 2) TestFiles(argv[1]);
  TestSignals();
  TestTime();
  return failures == 0 ? 0 : 1;
}
