/* The program's entry on Linux without a C library: takes the argument count,
 * arguments and environment from the stack the kernel built, runs the static
 * initialisers and calls main. Nothing else is set up: the checker needs no
 * threads, no thread-local storage, no heap and no buffered streams, so the
 * start costs no system call at all. */

#include <signal.h>
#include <stdlib.h>
#include <unistd.h>

#include "platform/linux_runtime/system_call.h"

extern int main(int argc, char** argv);

typedef void (*Initializer)(int argc, char** argv, char** environment);

/* Bounds of the initialiser arrays, placed by the linker's default script. */
extern const Initializer __preinit_array_start[] __attribute__((visibility("hidden")));
extern const Initializer __preinit_array_end[] __attribute__((visibility("hidden")));
extern const Initializer __init_array_start[] __attribute__((visibility("hidden")));
extern const Initializer __init_array_end[] __attribute__((visibility("hidden")));

char** environ;

/* The handle the compiler passes when it registers a static object's
 * destructor; one program, one handle. */
void* __dso_handle __attribute__((visibility("hidden"))) = &__dso_handle;

/* Destructors of static objects are never run: the checker always ends
 * through _exit once its report is written, and what its destructors would do
 * (close the files) the exit does anyway. */
int __cxa_atexit(void (*destructor)(void*), void* object, void* handle) {
  (void)destructor;
  (void)object;
  (void)handle;
  return 0;
}

void _exit(int status) {
  for (;;) SystemCall3(SYS_exit_group, status, 0, 0);
}

/* As abort() ends a process: by SIGABRT in its default action, even when the
 * signal was ignored or caught. */
void RealcheckAbort(void) {
  const long process = SystemCall3(SYS_getpid, 0, 0, 0);
  SystemCall3(SYS_kill, process, SIGABRT, 0);
  signal(SIGABRT, SIG_DFL);
  SystemCall3(SYS_kill, process, SIGABRT, 0);
  _exit(127);
}

/* Called by _start with the stack pointer the kernel left: the argument
 * count, the arguments and a null, the environment and a null. */
__attribute__((noreturn, used, visibility("hidden"))) void RealcheckRuntimeStart(long* stack) {
  const int argc = (int)stack[0];
  char** const argv = (char**)(stack + 1);
  environ = argv + argc + 1;
  for (const Initializer* each = __preinit_array_start; each != __preinit_array_end; ++each) {
    (*each)(argc, argv, environ);
  }
  for (const Initializer* each = __init_array_start; each != __init_array_end; ++each) {
    (*each)(argc, argv, environ);
  }
  _exit(main(argc, argv));
}

/* The stack pointer at entry points at the argument count; the frame and link
 * registers are cleared so that a debugger's backtrace ends here. */
#if defined(__x86_64__)
__asm__(
    ".text\n"
    ".globl _start\n"
    ".type _start, @function\n"
    "_start:\n"
    "  xor %ebp, %ebp\n"
    "  mov %rsp, %rdi\n"
    "  and $-16, %rsp\n"
    "  call RealcheckRuntimeStart\n"
    "  hlt\n"
    ".size _start, . - _start\n");
#elif defined(__aarch64__)
__asm__(
    ".text\n"
    ".globl _start\n"
    ".type _start, %function\n"
    "_start:\n"
    "  mov x29, #0\n"
    "  mov x30, #0\n"
    "  mov x0, sp\n"
    "  bl RealcheckRuntimeStart\n"
    "  brk #0\n"
    ".size _start, . - _start\n");
#endif
