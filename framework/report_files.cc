#include "framework/report_files.h"

#include <cstddef>
#include <cstdint>

#include "platform/files.h"
#include "realcheck/check_stream.h"

namespace realcheck {

namespace {

constexpr std::size_t kRoles = 3;  // input, output, answer

// Files the streams have opened, by identity. A check may open a stream
// again, or streams of its own; beyond this many different files no report
// file can be told apart from them any more, and none is written.
constexpr std::size_t kMostOpenedFiles = 16;

struct CheckedFiles {
  // Per role: the name of a file not opened (yet), looked up when a report is
  // written; empty once the stream has opened its file.
  const char* unopened[kRoles] = {"", "", ""};
  FileIdentity opened[kMostOpenedFiles];
  std::size_t opened_count = 0;
  bool too_many = false;
};
CheckedFiles checked_files;

enum class Checked : std::uint8_t { kNo, kYes, kCannotTell };

bool IsOpenedFile(const FileIdentity& identity) {
  for (std::size_t i = 0; i < checked_files.opened_count; ++i) {
    if (IsSameFile(checked_files.opened[i], identity)) return true;
  }
  return false;
}

// Only a regular file can be a checked file, so a device or a pipe is never
// compared. A name that cannot be looked up may name the file itself.
Checked IsCheckedFile(const FileIdentity& identity) {
  if (!identity.regular) return Checked::kNo;
  if (checked_files.too_many) return Checked::kCannotTell;
  if (IsOpenedFile(identity)) return Checked::kYes;
  for (const char* name : checked_files.unopened) {
    if (name[0] == '\0') continue;
    FileIdentity named;
    switch (IdentifyNamedFile(name, named)) {
      case NameLookup::kFound:
        if (IsSameFile(named, identity)) return Checked::kYes;
        break;
      case NameLookup::kNoFile:
        break;
      case NameLookup::kUnknown:
        return Checked::kCannotTell;
    }
  }
  return Checked::kNo;
}

}  // namespace

void SetCheckedFiles(const char* input, const char* output, const char* answer) {
  checked_files = CheckedFiles{};
  checked_files.unopened[RoleInput] = input;
  checked_files.unopened[RoleOutput] = output;
  checked_files.unopened[RoleAnswer] = answer;
}

void SetCheckedFileOpened(StreamRole role, const FileIdentity& identity) {
  checked_files.unopened[role] = "";
  if (!identity.regular || IsOpenedFile(identity)) return;
  if (checked_files.opened_count == kMostOpenedFiles) {
    checked_files.too_many = true;
    return;
  }
  checked_files.opened[checked_files.opened_count++] = identity;
}

bool WriteReportFile(const char* path, ReportFileKind kind, const unsigned char* bytes, std::size_t size) {
  ReportFile file;
  if (!OpenReportFile(path, kind, file)) return false;
  if (IsCheckedFile(file.identity) != Checked::kNo) {
    CloseUnwrittenReportFile(file);
    return false;
  }
  return ReplaceReportFile(file, bytes, size);
}

namespace {

// Opens a feedback file for adding to it, unless it is a checked file.
bool OpenUncheckedForAppending(const char* path, bool create_new, FileHandle& file) {
  ReportFile report_file;
  if (!OpenFeedbackFileForAppending(path, create_new, report_file)) return false;
  if (IsCheckedFile(report_file.identity) != Checked::kNo) {
    CloseFile(report_file.handle);
    return false;
  }
  file = report_file.handle;
  return true;
}

}  // namespace

bool OpenReportFileForAppending(const char* path, FileHandle& file) { return OpenUncheckedForAppending(path, false, file); }

bool OpenEmptyReportFile(const char* path, FileHandle& file) {
  RemoveFile(path);
  return OpenUncheckedForAppending(path, true, file);
}

}  // namespace realcheck
