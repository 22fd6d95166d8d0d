/*
 * Runs code that ends its own process in a forked child and collects what it printed, and keeps a
 * test's files in a temporary directory. The child's two streams go to unlinked files and not to
 * pipes, so the parent can wait for the exit first and read afterwards: no amount of output blocks
 * the child on a full pipe.
 */
#include "tests/child_process.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>

#include "framework/cp866.h"

namespace {

std::string ReadAllFrom(int fd) {
  std::string bytes;
  char chunk[4096];
  for (;;) {
    ssize_t count = ::read(fd, chunk, sizeof chunk);
    if (count <= 0) break;
    bytes.append(chunk, static_cast<std::size_t>(count));
  }
  return bytes;
}

}  // namespace

ChildResult RunInChild(const std::function<void()>& body) {
  char err_template[] = "/tmp/child_err_XXXXXX";
  char out_template[] = "/tmp/child_out_XXXXXX";
  int err_fd = ::mkstemp(err_template);
  int out_fd = ::mkstemp(out_template);
  if (err_fd < 0 || out_fd < 0) throw std::runtime_error("mkstemp failed");
  ::unlink(err_template);
  ::unlink(out_template);

  pid_t pid = ::fork();
  if (pid < 0) throw std::runtime_error("fork failed");
  if (pid == 0) {
    ::dup2(err_fd, STDERR_FILENO);
    ::dup2(out_fd, STDOUT_FILENO);
    body();
    // Unlike exit, this runs no atexit handlers and flushes no stdio buffers, both of which the
    // child has inherited from the parent.
    _exit(99);
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  ChildResult result;
  result.exit_status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  ::lseek(err_fd, 0, SEEK_SET);
  ::lseek(out_fd, 0, SEEK_SET);
  // Parent and child share the file offsets across the fork, so without the rewind above the
  // reading would begin where the child stopped writing.
  result.error_output = ReadAllFrom(err_fd);
  result.standard_output = ReadAllFrom(out_fd);
  ::close(err_fd);
  ::close(out_fd);
  return result;
}

TempDir::TempDir() {
  char path_template[] = "/tmp/checker_test_XXXXXX";
  if (::mkdtemp(path_template) == nullptr) throw std::runtime_error("mkdtemp failed");
  root_ = path_template;
}

TempDir::~TempDir() {
  // The overload with an error code keeps a failed removal from throwing out of the destructor.
  std::error_code ignored;
  std::filesystem::remove_all(root_, ignored);
}

std::string TempDir::Path(std::string_view name) const { return root_ + "/" + std::string(name); }

std::string TempDir::Write(std::string_view name, std::string_view bytes) const {
  std::string path = Path(name);
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!file) throw std::runtime_error("cannot write " + path);
  return path;
}

std::string TempDir::Read(std::string_view name, bool* exists) const {
  std::ifstream file(Path(name), std::ios::binary);
  if (exists != nullptr) *exists = static_cast<bool>(file);
  if (!file) return {};
  return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

std::string Cp866Of(std::u8string_view utf8) {
  std::string_view rest(reinterpret_cast<const char*>(utf8.data()), utf8.size());
  std::string bytes;
  while (!rest.empty()) {
    std::size_t length = 0;
    const char32_t character = DecodeUtf8(rest, length);
    // Bytes that are no UTF-8 and characters without a CP866 byte both end as -1, so a mistyped
    // expected text throws.
    const int cp866 = character == kNoCharacter ? -1 : Cp866ByteOf(character);
    if (cp866 < 0) throw std::runtime_error("not a CP866 text");
    bytes.push_back(static_cast<char>(cp866));
    rest.remove_prefix(length);
  }
  return bytes;
}
