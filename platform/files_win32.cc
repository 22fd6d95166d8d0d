#include "platform/files.h"

#include <windows.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <initializer_list>

#include "platform/process.h"
#include "platform/wait_limit.h"
#include "platform/wide_text_win32.h"
#include "platform/write_all_win32.h"

namespace realcheck {

// Files are opened by their UTF-16 names, converted back from the UTF-8 of
// command_line_win32.cc (which keeps unpaired surrogates as three-byte
// sequences, so the units come back exactly). The checker runs one thread and
// converts one name at a time, so one static buffer serves every open.

namespace {

// The longest name the wide file API accepts, in UTF-16 units, and its NUL.
constexpr std::size_t kMaxNameUnits = 32767;
// Longer full paths need the "\\?\" form, which lifts the MAX_PATH limit.
constexpr DWORD kLongPathFrom = MAX_PATH - 12;

wchar_t wide_name[kMaxNameUnits + 1];
wchar_t full_name[kMaxNameUnits + 1];

// Converts a UTF-8 name to UTF-16 in wide_name; false when it does not fit.
bool ToWideName(const char* name) {
  const auto* text = reinterpret_cast<const unsigned char*>(name);
  std::size_t remaining = std::strlen(name);
  std::size_t used = 0;
  while (remaining > 0) {
    std::uint32_t code_point = 0;
    const std::size_t length = DecodeUtf8Sequence(text, remaining, code_point);
    text += length;
    remaining -= length;
    wchar_t units[2];
    const std::size_t count = EncodeUtf16(code_point, units);
    if (used + count > kMaxNameUnits) return false;
    for (std::size_t i = 0; i < count; ++i) wide_name[used++] = units[i];
  }
  wide_name[used] = L'\0';
  return true;
}

bool StartsWith(const wchar_t* text, const wchar_t* prefix) {
  for (; *prefix != L'\0'; ++text, ++prefix) {
    if (*text != *prefix) return false;
  }
  return true;
}

// Writes `prefix` and then `rest` into full_name; false when they do not fit.
bool JoinIntoFullName(const wchar_t* prefix, const wchar_t* rest) {
  std::size_t used = 0;
  for (const wchar_t* part : {prefix, rest}) {
    for (; *part != L'\0'; ++part) {
      if (used == kMaxNameUnits) return false;
      full_name[used++] = *part;
    }
  }
  full_name[used] = L'\0';
  return true;
}

// The name to pass to CreateFileW: the name itself while it is short, else
// its full path in the "\\?\" (or "\\?\UNC\") form, which the API takes at
// any length. GetFullPathNameW has already resolved "." and "..", and turned
// slashes into backslashes, which the "\\?\" form would not do.
const wchar_t* ApiName(const char* name) {
  if (!ToWideName(name)) return nullptr;
  if (StartsWith(wide_name, L"\\\\?\\")) return wide_name;
  const DWORD length = ::GetFullPathNameW(wide_name, kMaxNameUnits + 1, full_name, nullptr);
  if (length == 0 || length > kMaxNameUnits || length < kLongPathFrom) return wide_name;
  // full_name is about to be rebuilt from the copy in wide_name.
  for (DWORD i = 0; i <= length; ++i) wide_name[i] = full_name[i];
  const bool joined = StartsWith(wide_name, L"\\\\") ? JoinIntoFullName(L"\\\\?\\UNC\\", wide_name + 2)
                                                     : JoinIntoFullName(L"\\\\?\\", wide_name);
  return joined ? full_name : wide_name;
}

HANDLE Handle(FileHandle file) { return reinterpret_cast<HANDLE>(file.value); }

constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE;

// The handle, or INVALID_HANDLE_VALUE with the reason in GetLastError.
HANDLE OpenHandle(const char* name, DWORD access, DWORD share, DWORD disposition, DWORD flags) {
  const wchar_t* api_name = ApiName(name);
  if (api_name == nullptr) {
    ::SetLastError(ERROR_FILENAME_EXCED_RANGE);
    return INVALID_HANDLE_VALUE;
  }
  return ::CreateFileW(api_name, access, share, nullptr, disposition, flags, nullptr);
}

// Backup semantics let a directory open too, as on POSIX; measuring it then
// fails, so every platform reports a directory alike.
constexpr DWORD kReadFlags = FILE_ATTRIBUTE_NORMAL | FILE_FLAG_BACKUP_SEMANTICS;

// Files opened for reading while another process held them open for
// writing: they may be read, but are not measured as data, since what they
// hold may still change. The checker opens three files, so a few slots do.
constexpr int kMostTrackedHandles = 8;
HANDLE opened_beside_writer[kMostTrackedHandles];
int tracked_handles = 0;

bool OpenedBesideWriter(HANDLE handle) {
  for (int i = 0; i < tracked_handles; ++i) {
    if (opened_beside_writer[i] == handle) return true;
  }
  return false;
}

bool IsDiskFile(HANDLE handle) { return ::GetFileType(handle) == FILE_TYPE_DISK; }

// The identity of a regular file on a disk; none for a device, a pipe or a
// directory.
FileIdentity IdentityOf(HANDLE handle) {
  FileIdentity identity;
  BY_HANDLE_FILE_INFORMATION information;
  if (!IsDiskFile(handle) || !::GetFileInformationByHandle(handle, &information) ||
      (information.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
    return identity;
  }
  identity.regular = true;
  identity.volume = information.dwVolumeSerialNumber;
  identity.index = (static_cast<std::uint64_t>(information.nFileIndexHigh) << 32) | information.nFileIndexLow;
  return identity;
}

// Takes an opened report file into `file`. One that must be what its name
// itself is, and turns out to be a link or another reparse point (or whose
// attributes cannot be read), is closed and refused.
bool HoldReportFile(ReportFile& file, HANDLE handle, bool refuse_reparse_points) {
  if (refuse_reparse_points) {
    BY_HANDLE_FILE_INFORMATION information;
    if (!::GetFileInformationByHandle(handle, &information) ||
        (information.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0) {
      ::CloseHandle(handle);
      return false;
    }
  }
  file.handle.value = reinterpret_cast<std::intptr_t>(handle);
  file.identity = IdentityOf(handle);
  file.standard = false;
  return true;
}

// How often a lock held by another process is tried again.
constexpr DWORD kLockRetryMilliseconds = 2;

// Takes an exclusive lock of every byte the file may ever hold, trying
// again while another process holds it, for kLongestWaitMilliseconds at
// most. A file system that has no locks is written unlocked.
bool LockWholeFile(HANDLE handle, OVERLAPPED& range) {
  const ULONGLONG deadline = ::GetTickCount64() + kLongestWaitMilliseconds;
  for (;;) {
    if (::LockFileEx(handle, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, MAXDWORD, MAXDWORD, &range)) {
      return true;
    }
    const DWORD error = ::GetLastError();
    if (error == ERROR_NOT_SUPPORTED || error == ERROR_INVALID_FUNCTION) return true;
    if (error != ERROR_LOCK_VIOLATION || ::GetTickCount64() >= deadline) return false;
    ::Sleep(kLockRetryMilliseconds);
  }
}

// ReadFile and WriteFile take a 32-bit count.
constexpr std::size_t kMaxTransfer = 0x7FFFFFFF;

bool CutAt(HANDLE handle, std::size_t length) {
  LARGE_INTEGER position;
  position.QuadPart = static_cast<LONGLONG>(length);
  return ::SetFilePointerEx(handle, position, nullptr, FILE_BEGIN) && ::SetEndOfFile(handle);
}

// No file of the name is there. A name no file can have (one holding a
// quote or a wildcard) is not there either.
bool IsNoSuchFile(DWORD error) {
  return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND || error == ERROR_INVALID_NAME;
}

bool CutToNothing(HANDLE handle) { return CutAt(handle, 0); }

// Closes a written report file and releases its lock. A close that fails
// leaves the file cut to nothing through a second handle, taken before,
// which also keeps the lock until the cut is made.
bool Close(HANDLE handle, OVERLAPPED& range) {
  const HANDLE process = ::GetCurrentProcess();
  HANDLE spare = nullptr;
  const bool duplicated = ::DuplicateHandle(process, handle, process, &spare, 0, FALSE, DUPLICATE_SAME_ACCESS) != 0;
  const bool closed = ::CloseHandle(handle) != 0;
  if (!duplicated) return closed;
  if (!closed) CutToNothing(spare);
  // Closing releases the lock too, but not always at once.
  ::UnlockFileEx(spare, 0, MAXDWORD, MAXDWORD, &range);
  ::CloseHandle(spare);
  return closed;
}

void Abandon(HANDLE handle, OVERLAPPED& range) {
  ::UnlockFileEx(handle, 0, MAXDWORD, MAXDWORD, &range);
  ::CloseHandle(handle);
}

// The earlier contents are cut only when the report would not cover them,
// as on POSIX (files_posix.cc). A process ended by TerminateProcess cannot
// be held off: the order alone keeps the file whole.
bool RewriteDiskFile(HANDLE handle, const unsigned char* bytes, std::size_t size) {
  OVERLAPPED range = {};
  if (!LockWholeFile(handle, range)) {
    ::CloseHandle(handle);
    return false;
  }
  LARGE_INTEGER length;
  const bool longer = !::GetFileSizeEx(handle, &length) || length.QuadPart > static_cast<LONGLONG>(size);
  if (longer && !CutToNothing(handle)) {
    Abandon(handle, range);
    return false;
  }
  const std::size_t written = WriteAll(handle, bytes, size);
  if (written != size) {
    if (written > 0) CutToNothing(handle);
    Abandon(handle, range);
    return false;
  }
  return Close(handle, range);
}

}  // namespace

// Other readers are welcome, writers are not: a file that another process
// still holds open for writing (a solution that has not exited) opens only
// beside that writer, and is then refused when it is measured.
OpenOutcome OpenFileForReading(const char* name, FileHandle& file) {
  HANDLE handle = OpenHandle(name, GENERIC_READ, FILE_SHARE_READ, OPEN_EXISTING, kReadFlags);
  if (handle == INVALID_HANDLE_VALUE && ::GetLastError() == ERROR_SHARING_VIOLATION &&
      tracked_handles < kMostTrackedHandles) {
    handle = OpenHandle(name, GENERIC_READ, kShareAll, OPEN_EXISTING, kReadFlags);
    if (handle != INVALID_HANDLE_VALUE) opened_beside_writer[tracked_handles++] = handle;
  }
  if (handle == INVALID_HANDLE_VALUE) return IsNoSuchFile(::GetLastError()) ? OpenOutcome::kMissing : OpenOutcome::kFailed;
  file.value = reinterpret_cast<std::intptr_t>(handle);
  return OpenOutcome::kOpened;
}

bool OpenStandardInput(FileHandle& file) {
  if (StandardInputWasClosed()) return false;
  const HANDLE handle = ::GetStdHandle(STD_INPUT_HANDLE);
  if (handle == INVALID_HANDLE_VALUE || handle == nullptr) return false;
  file.value = reinterpret_cast<std::intptr_t>(handle);
  return true;
}

bool OpenStandardOutput(FileHandle& file) {
  const HANDLE handle = ::GetStdHandle(STD_OUTPUT_HANDLE);
  if (handle == INVALID_HANDLE_VALUE || handle == nullptr) return false;
  file.value = reinterpret_cast<std::intptr_t>(handle);
  return true;
}

bool WriteToFile(FileHandle file, const unsigned char* bytes, std::size_t size) {
  return WriteAll(Handle(file), bytes, size) == size;
}

WriteStatus WriteToStream(FileHandle file, const unsigned char* bytes, std::size_t size) {
  if (WriteAll(Handle(file), bytes, size) == size) return WriteStatus::kWritten;
  const DWORD error = ::GetLastError();
  return error == ERROR_NO_DATA || error == ERROR_BROKEN_PIPE ? WriteStatus::kReaderGone : WriteStatus::kFailed;
}

// Append access alone writes every byte at the file's end; reading the
// attributes tells a reparse point and the file's identity.
bool OpenFeedbackFileForAppending(const char* name, bool create_new, ReportFile& file) {
  const HANDLE handle =
      OpenHandle(name, FILE_APPEND_DATA | FILE_READ_ATTRIBUTES | SYNCHRONIZE, kShareAll,
                 create_new ? CREATE_NEW : OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT);
  if (handle == INVALID_HANDLE_VALUE) return false;
  return HoldReportFile(file, handle, true);
}

// Nothing holds off TerminateProcess: the one write is all there is.
bool AppendToReportFile(FileHandle file, const unsigned char* bytes, std::size_t size, bool close) {
  const HANDLE handle = Handle(file);
  const bool written = WriteAll(handle, bytes, size) == size;
  const bool closed = !close || ::CloseHandle(handle) != 0;
  return written && closed;
}

bool RemoveFile(const char* name) {
  const wchar_t* api_name = ApiName(name);
  return api_name != nullptr && ::DeleteFileW(api_name) != 0;
}

// A named pipe's client end opens at once once the server has made it, and
// there are no FIFOs to wait for: both are plain opens.
OpenOutcome OpenPipeForReading(const char* name, FileHandle& file) {
  const HANDLE handle = OpenHandle(name, GENERIC_READ, kShareAll, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL);
  if (handle == INVALID_HANDLE_VALUE) {
    const DWORD error = ::GetLastError();
    return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND ? OpenOutcome::kMissing
                                                                           : OpenOutcome::kFailed;
  }
  file.value = reinterpret_cast<std::intptr_t>(handle);
  return OpenOutcome::kOpened;
}

bool OpenPipeForWriting(const char* name, FileHandle& file) {
  const HANDLE handle = OpenHandle(name, GENERIC_WRITE, kShareAll, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL);
  if (handle == INVALID_HANDLE_VALUE) return false;
  file.value = reinterpret_cast<std::intptr_t>(handle);
  return true;
}

// A directory is writable when a file can be created in it: a probe file,
// created new and removed again when its handle closes.
bool IsWritableDirectory(const char* name) {
  const HANDLE directory = OpenHandle(name, 0, kShareAll | FILE_SHARE_DELETE, OPEN_EXISTING, kReadFlags);
  if (directory == INVALID_HANDLE_VALUE) return false;
  BY_HANDLE_FILE_INFORMATION information;
  const bool is_directory = ::GetFileInformationByHandle(directory, &information) &&
                            (information.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
  ::CloseHandle(directory);
  if (!is_directory) return false;
  constexpr char kProbe[] = "\\.realcheck-probe";
  constexpr std::size_t kMaxProbeName = 32767;
  static char probe_name[kMaxProbeName + 1];
  const std::size_t length = std::strlen(name);
  if (length + sizeof kProbe > sizeof probe_name) return false;
  std::memcpy(probe_name, name, length);
  std::memcpy(probe_name + length, kProbe, sizeof kProbe);
  const HANDLE probe = OpenHandle(probe_name, GENERIC_WRITE, 0, CREATE_NEW,
                                  FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE);
  if (probe == INVALID_HANDLE_VALUE) return ::GetLastError() == ERROR_FILE_EXISTS;
  ::CloseHandle(probe);
  return true;
}

bool IsPathSeparator(char byte) { return byte == '/' || byte == '\\'; }

bool MeasureOpenFile(FileHandle& file, std::int64_t& length, FileIdentity& identity) {
  const HANDLE handle = Handle(file);
  if (OpenedBesideWriter(handle)) return false;
  BY_HANDLE_FILE_INFORMATION information;
  if (IsDiskFile(handle) && ::GetFileInformationByHandle(handle, &information) &&
      (information.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
    return false;
  }
  LARGE_INTEGER size;
  length = ::GetFileSizeEx(handle, &size) ? static_cast<std::int64_t>(size.QuadPart) : 0;
  identity = IdentityOf(handle);
  return true;
}

NameLookup IdentifyNamedFile(const char* name, FileIdentity& identity) {
  const HANDLE named = OpenHandle(name, 0, kShareAll | FILE_SHARE_DELETE, OPEN_EXISTING, kReadFlags);
  if (named == INVALID_HANDLE_VALUE) return IsNoSuchFile(::GetLastError()) ? NameLookup::kNoFile : NameLookup::kUnknown;
  identity = IdentityOf(named);
  ::CloseHandle(named);
  return NameLookup::kFound;
}

// A feedback file is opened as what its name itself is: a link or any other
// reparse point is then seen, and refused, instead of followed.
bool OpenReportFile(const char* name, ReportFileKind kind, ReportFile& file) {
  const bool feedback = kind == ReportFileKind::kFeedbackFile;
  const DWORD flags = FILE_ATTRIBUTE_NORMAL | (feedback ? FILE_FLAG_OPEN_REPARSE_POINT : 0);
  const HANDLE handle = OpenHandle(name, GENERIC_WRITE, kShareAll, OPEN_ALWAYS, flags);
  if (handle == INVALID_HANDLE_VALUE) return false;
  return HoldReportFile(file, handle, feedback);
}

bool ReplaceReportFile(ReportFile& file, const unsigned char* bytes, std::size_t size) {
  const HANDLE handle = Handle(file.handle);
  if (file.identity.regular) return RewriteDiskFile(handle, bytes, size);
  const bool written = WriteAll(handle, bytes, size) == size;
  const bool closed = ::CloseHandle(handle) != 0;
  return written && closed;
}

void CloseUnwrittenReportFile(ReportFile& file) { ::CloseHandle(Handle(file.handle)); }

std::ptrdiff_t ReadFromFile(FileHandle file, unsigned char* buffer, std::size_t capacity) {
  const DWORD wanted = static_cast<DWORD>(capacity < kMaxTransfer ? capacity : kMaxTransfer);
  DWORD count = 0;
  if (::ReadFile(Handle(file), buffer, wanted, &count, nullptr)) return static_cast<std::ptrdiff_t>(count);
  // A pipe whose writer has gone reports its end this way; POSIX returns 0 there.
  if (::GetLastError() == ERROR_BROKEN_PIPE) return 0;
  return -1;
}

bool CloseFile(FileHandle file) { return ::CloseHandle(Handle(file)) != 0; }

}  // namespace realcheck
