#include "platform/process.h"

#include <windows.h>

namespace realcheck {

// A standard handle that is missing, or names nothing open, is replaced by
// one on the null device: a handle value left over from the parent could
// otherwise come back as one of the checker's own files, and the report
// would be written into it. Windows has no signal for a broken pipe or a
// size limit: such a write simply fails.

namespace {

// Set once by PrepareProcess: a plain flag, since the run has one thread.
bool standard_input_was_closed = false;

bool IsUsable(HANDLE handle) {
  if (handle == nullptr || handle == INVALID_HANDLE_VALUE) return false;
  ::SetLastError(NO_ERROR);
  return ::GetFileType(handle) != FILE_TYPE_UNKNOWN || ::GetLastError() == NO_ERROR;
}

void OpenOnNullDevice(DWORD which, DWORD access) {
  SECURITY_ATTRIBUTES inherited = {sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
  const HANDLE null_device = ::CreateFileW(L"NUL", access, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherited,
                                           OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (null_device != INVALID_HANDLE_VALUE) ::SetStdHandle(which, null_device);
}

}  // namespace

void PrepareProcess() {
  const struct {
    DWORD which;
    DWORD access;
  } standard[] = {{STD_INPUT_HANDLE, GENERIC_READ}, {STD_OUTPUT_HANDLE, GENERIC_WRITE}, {STD_ERROR_HANDLE, GENERIC_WRITE}};
  for (const auto& handle : standard) {
    if (IsUsable(::GetStdHandle(handle.which))) continue;
    if (handle.which == STD_INPUT_HANDLE) standard_input_was_closed = true;
    OpenOnNullDevice(handle.which, handle.access);
  }
}

bool StandardInputWasClosed() { return standard_input_was_closed; }

}  // namespace realcheck
