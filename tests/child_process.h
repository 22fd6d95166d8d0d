#pragma once

#include <functional>
#include <string>
#include <string_view>

// A run of code that ends the process (every report does), observed from outside.
struct ChildResult {
  int exit_status = -1;  // -1 when the child did not exit normally
  std::string error_output;
  std::string standard_output;
};

// Runs `body` in a forked child with standard output and standard error
// captured. `body` is expected to end the process; if it returns, the child
// exits with status 99.
ChildResult RunInChild(const std::function<void()>& body);

// A fresh directory for one test's files, removed with its contents at the end.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  // The full path of `name` inside the directory.
  std::string Path(std::string_view name) const;

  // Writes `bytes` to `name` and returns its full path.
  std::string Write(std::string_view name, std::string_view bytes) const;

  // The bytes of `name`; `exists`, when given, tells whether the file was there.
  std::string Read(std::string_view name, bool* exists = nullptr) const;

 private:
  std::string root_;
};

// The CP866 bytes of a UTF-8 text of any length, for expected values in tests.
std::string Cp866Of(std::u8string_view utf8);
