/*
 * Starts a test program as a child process, waits for it and hands back its exit status with what
 * it wrote. Command first decides whether the program runs directly or through the emulator, both
 * for the spawning functions and for ExecuteProgram, which replaces the caller instead. Output
 * goes to two anonymous files that are read after the child has ended, so a child that writes a
 * lot cannot block on a full pipe.
 */
#include "tests/support/run_program.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <stdexcept>

#include "tests/support/anonymous_file_posix.h"

extern char** environ;

// A cross build names here the user-mode emulator that runs target programs
// (qemu-user), since the kernel may not run them itself. It starts the
// program with its argument 0 set by "-0".
#ifndef REALCHECK_TEST_EMULATOR
#define REALCHECK_TEST_EMULATOR ""
#endif

namespace {

constexpr const char* kEmulator = REALCHECK_TEST_EMULATOR;

// The path to start and its argument vector, through the emulator when there is one.
struct Command {
  std::string path;
  std::vector<std::string> arguments;
  std::vector<char*> argv;

  // Under an emulator, program `p` with arguments {"name", "a"} becomes {emulator, "-0", "name",
  // "p", "a"}. With no arguments the program's path also serves as its argument 0.
  Command(const std::string& program, const std::vector<std::string>& program_arguments) {
    if (kEmulator[0] == '\0') {
      path = program;
      arguments = program_arguments;
    } else {
      path = kEmulator;
      arguments = {kEmulator, "-0", program_arguments.empty() ? program : program_arguments[0], program};
      if (!program_arguments.empty()) {
        arguments.insert(arguments.end(), program_arguments.begin() + 1, program_arguments.end());
      }
    }
    // The pointers lead into the strings of `arguments`, so that vector must be complete here and
    // must not change afterwards.
    for (std::string& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);
  }
};

}  // namespace

ProgramResult RunProgram(const std::string& program, const std::vector<std::string>& arguments) {
  return RunProgramWithInput(program, arguments, "/dev/null");
}

ProgramResult RunProgramWithInput(const std::string& program, const std::vector<std::string>& arguments,
                                  const std::string& input) {
  const int out_fd = AnonymousFile();
  const int err_fd = AnonymousFile();
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out_fd, STDOUT_FILENO);
  posix_spawn_file_actions_adddup2(&actions, err_fd, STDERR_FILENO);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, input.c_str(), O_RDONLY, 0);

  Command command(program, arguments);
  pid_t pid;
  // The error number is the return value here, not errno. A path without a slash is looked up in
  // PATH.
  const int spawned = posix_spawnp(&pid, command.path.c_str(), &actions, nullptr, command.argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) throw std::runtime_error("cannot start " + program);
  int status = 0;
  ::waitpid(pid, &status, 0);

  ProgramResult result;
  // WEXITSTATUS has a meaning only after a normal exit, so a child ended by a signal gives -1.
  result.exit_status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  result.standard_output = ReadFromStart(out_fd);
  result.error_output = ReadFromStart(err_fd);
  ::close(out_fd);
  ::close(err_fd);
  return result;
}

void ExecuteProgram(const std::string& program, const std::vector<std::string>& arguments) {
  Command command(program, arguments);
  ::execvp(command.path.c_str(), command.argv.data());
}
