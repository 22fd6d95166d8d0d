#include "framework/report_files.h"

#include "platform/files.h"

namespace realcheck {

namespace {

constexpr int kCheckedFileCount = 3;
const char* checked_files[kCheckedFileCount] = {"", "", ""};

}  // namespace

void SetCheckedFiles(const char* input, const char* output, const char* answer) {
  checked_files[0] = input;
  checked_files[1] = output;
  checked_files[2] = answer;
}

bool WriteReportFile(const char* path, const unsigned char* bytes, std::size_t size) {
  FileHandle file;
  if (!OpenFileForRewriting(path, file)) return false;
  if (IsOneOfFiles(file, checked_files, kCheckedFileCount)) {
    CloseFile(file);
    return false;
  }
  const bool written = RewriteFile(file, bytes, size);
  const bool closed = CloseFile(file);
  return written && closed;
}

bool OpenReportFileForAppending(const char* path, FileHandle& file) {
  if (!OpenFileForAppending(path, file)) return false;
  if (!IsOneOfFiles(file, checked_files, kCheckedFileCount)) return true;
  CloseFile(file);
  return false;
}

bool OpenEmptyReportFile(const char* path, FileHandle& file) {
  if (!OpenFileForRewriting(path, file)) return false;
  if (!IsOneOfFiles(file, checked_files, kCheckedFileCount) && RewriteFile(file, nullptr, 0)) return true;
  CloseFile(file);
  return false;
}

}  // namespace realcheck
