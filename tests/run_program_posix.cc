/*
 * Runs one program to its end and returns its exit status with what it wrote to each stream.
 * Output goes to unlinked files rather than pipes, so the parent can wait first and read
 * afterwards without a full pipe blocking the child.
 */
#include "tests/run_program.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <stdexcept>

extern char** environ;

namespace {

int AnonymousFile() {
  char path[] = "/tmp/program_output_XXXXXX";
  const int fd = ::mkstemp(path);
  if (fd < 0) throw std::runtime_error("mkstemp failed");
  ::unlink(path);
  return fd;
}

// The child writes through a duplicate that shares this descriptor's offset, so the seek back is
// needed before its output can be read.
std::string ReadFromStart(int fd) {
  std::string bytes;
  ::lseek(fd, 0, SEEK_SET);
  char chunk[4096];
  ssize_t count;
  while ((count = ::read(fd, chunk, sizeof chunk)) > 0) bytes.append(chunk, static_cast<std::size_t>(count));
  return bytes;
}

}  // namespace

ProgramResult RunProgram(const std::string& program, const std::vector<std::string>& arguments) {
  const int out_fd = AnonymousFile();
  const int err_fd = AnonymousFile();
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out_fd, STDOUT_FILENO);
  posix_spawn_file_actions_adddup2(&actions, err_fd, STDERR_FILENO);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);

  // argv needs writable char pointers, and these copies must stay unchanged until the spawn; the
  // first argument becomes argv[0].
  std::vector<std::string> copies = arguments;
  std::vector<char*> argv;
  for (std::string& argument : copies) argv.push_back(argument.data());
  argv.push_back(nullptr);

  pid_t pid;
  const int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) throw std::runtime_error("cannot start " + program);
  int status = 0;
  ::waitpid(pid, &status, 0);

  ProgramResult result;
  result.exit_status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  result.standard_output = ReadFromStart(out_fd);
  result.error_output = ReadFromStart(err_fd);
  ::close(out_fd);
  ::close(err_fd);
  return result;
}
