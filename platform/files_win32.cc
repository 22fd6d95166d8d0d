#include "platform/files.h"

#include <windows.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <initializer_list>

#include "platform/wide_text_win32.h"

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

bool Open(const char* name, DWORD access, DWORD disposition, DWORD flags, FileHandle& file) {
  const wchar_t* api_name = ApiName(name);
  if (api_name == nullptr) return false;
  const HANDLE handle = ::CreateFileW(api_name, access, kShareAll, nullptr, disposition, flags, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return false;
  file.value = reinterpret_cast<std::intptr_t>(handle);
  return true;
}

// ReadFile and WriteFile take a 32-bit count.
constexpr std::size_t kMaxTransfer = 0x7FFFFFFF;

}  // namespace

// Backup semantics let a directory open here too, as on POSIX; the open for
// the length then fails for it, so every platform reports a directory alike.
bool OpenFileForReading(const char* name, FileHandle& file) {
  return Open(name, GENERIC_READ, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL | FILE_FLAG_BACKUP_SEMANTICS, file);
}

// Fails for a file with the read-only attribute and for a directory.
bool OpenExistingFileForReadWrite(const char* name, FileHandle& file) {
  return Open(name, GENERIC_READ | GENERIC_WRITE, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, file);
}

bool CreateFileForWriting(const char* name, FileHandle& file) {
  return Open(name, GENERIC_WRITE, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, file);
}

std::int64_t FileSize(FileHandle file) {
  LARGE_INTEGER size;
  if (!::GetFileSizeEx(Handle(file), &size)) return 0;
  return static_cast<std::int64_t>(size.QuadPart);
}

std::ptrdiff_t ReadFromFile(FileHandle file, unsigned char* buffer, std::size_t capacity) {
  const DWORD wanted = static_cast<DWORD>(capacity < kMaxTransfer ? capacity : kMaxTransfer);
  DWORD count = 0;
  if (::ReadFile(Handle(file), buffer, wanted, &count, nullptr)) return static_cast<std::ptrdiff_t>(count);
  // A pipe whose writer has gone reports its end this way; POSIX returns 0 there.
  if (::GetLastError() == ERROR_BROKEN_PIPE) return 0;
  return -1;
}

bool WriteToFile(FileHandle file, const unsigned char* bytes, std::size_t size) {
  while (size > 0) {
    const DWORD wanted = static_cast<DWORD>(size < kMaxTransfer ? size : kMaxTransfer);
    DWORD count = 0;
    if (!::WriteFile(Handle(file), bytes, wanted, &count, nullptr) || count == 0) return false;
    bytes += count;
    size -= count;
  }
  return true;
}

bool CloseFile(FileHandle file) { return ::CloseHandle(Handle(file)) != 0; }

}  // namespace realcheck
