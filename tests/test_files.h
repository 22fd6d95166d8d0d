#pragma once

#include <string>
#include <string_view>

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
std::string Cp866Of(std::string_view utf8);
