/*
 * Runs a test program through CreateProcessW and returns its exit code with its captured output.
 * The UTF-8 arguments are widened, quoted and joined into one command line, since Windows passes a
 * program a single string rather than a vector. RunProgramWithCommandLine then opens the input,
 * starts the process with inherited handles, waits for its end and reads the capture files back.
 * Tests that need an exact command line or their own error handle enter at that function directly.
 */
#include "tests/support/run_program_win32.h"

#include <windows.h>

#include <stdexcept>
#include <string>

#include "tests/support/run_program.h"

namespace {

// The first conversion call, given no buffer, counts the UTF-16 units and the second fills them
// in. Empty text returns early because the API fails on a length of zero, which would be reported
// here as bad UTF-8.
std::wstring Widen(const std::string& utf8) {
  if (utf8.empty()) return {};
  const int size = static_cast<int>(utf8.size());
  const int units = ::MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8.data(), size, nullptr, 0);
  if (units <= 0) throw std::runtime_error("not UTF-8: " + utf8);
  std::wstring wide(static_cast<std::size_t>(units), L'\0');
  ::MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8.data(), size, wide.data(), units);
  return wide;
}

// An inheritable temporary file that receives one of the program's streams.
class CaptureFile {
 public:
  CaptureFile() {
    wchar_t directory[MAX_PATH + 1];
    // With 0 as its number GetTempFileNameW picks an unused name and creates the file, so the
    // CREATE_ALWAYS below opens one that exists already.
    if (::GetTempPathW(MAX_PATH + 1, directory) == 0 || ::GetTempFileNameW(directory, L"run", 0, path_) == 0) {
      throw std::runtime_error("cannot name a temporary file");
    }
    SECURITY_ATTRIBUTES inherit = {sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
    handle_ = ::CreateFileW(path_, GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherit,
                            CREATE_ALWAYS, FILE_ATTRIBUTE_TEMPORARY, nullptr);
    if (handle_ == INVALID_HANDLE_VALUE) throw std::runtime_error("cannot create a temporary file");
  }
  // The handle must be closed first: it was opened without FILE_SHARE_DELETE, so the file cannot
  // be deleted while it is open.
  ~CaptureFile() {
    ::CloseHandle(handle_);
    ::DeleteFileW(path_);
  }
  // A copy would close the same handle and delete the same file a second time.
  CaptureFile(const CaptureFile&) = delete;
  CaptureFile& operator=(const CaptureFile&) = delete;

  HANDLE Handle() const { return handle_; }

  // The program writes through an inherited handle that shares its file position with this one, so
  // the position is at the end of the output until it is moved back.
  std::string ReadFromStart() const {
    ::SetFilePointer(handle_, 0, nullptr, FILE_BEGIN);
    std::string bytes;
    char chunk[4096];
    DWORD count = 0;
    while (::ReadFile(handle_, chunk, sizeof chunk, &count, nullptr) && count > 0) bytes.append(chunk, count);
    return bytes;
  }

 private:
  wchar_t path_[MAX_PATH + 1] = {};
  HANDLE handle_ = INVALID_HANDLE_VALUE;
};

// Wine under a full parallel test run now and then refuses a start that
// succeeds a moment later; a real failure fails every attempt.
constexpr int kStartAttempts = 5;
constexpr DWORD kPauseBetweenStartsMs = 200;

// Returns ERROR_SUCCESS or the error of the last attempt. Five attempts have four pauses of 200 ms
// between them, so a start that keeps failing takes at least 800 ms to be reported.
DWORD StartProcess(const std::wstring& program, const std::wstring& command_line, STARTUPINFOW& startup,
                   PROCESS_INFORMATION& process) {
  DWORD error = ERROR_SUCCESS;
  for (int attempt = 0; attempt < kStartAttempts; ++attempt) {
    if (attempt > 0) ::Sleep(kPauseBetweenStartsMs);
    std::wstring writable_line = command_line;  // CreateProcessW may write into it
    if (::CreateProcessW(program.c_str(), writable_line.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr,
                         &startup, &process)) {
      return ERROR_SUCCESS;
    }
    error = ::GetLastError();
  }
  return error;
}

}  // namespace

// Quotes are added just for an empty argument or one with a space, tab or quote: `C:\dir\` comes
// back unchanged, while `a b\` becomes `"a b\\"`.
std::wstring QuoteArgument(const std::wstring& argument) {
  if (!argument.empty() && argument.find_first_of(L" \t\"") == std::wstring::npos) return argument;
  std::wstring quoted = L"\"";
  // Backslashes are held back until the next unit is known, because they are literal unless a
  // quote follows. In `a\"b` the one held backslash becomes 2 * 1 + 1 = 3 before the quote, giving
  // `"a\\\"b"`.
  std::size_t backslashes = 0;
  for (wchar_t unit : argument) {
    if (unit == L'\\') {
      ++backslashes;
      continue;
    }
    // Backslashes before a quote are doubled, and the quote escaped.
    if (unit == L'"') backslashes = 2 * backslashes + 1;
    quoted.append(backslashes, L'\\');
    backslashes = 0;
    quoted.push_back(unit);
  }
  // Backslashes before the closing quote are doubled too.
  quoted.append(2 * backslashes, L'\\');
  quoted.push_back(L'"');
  return quoted;
}

ProgramResult RunProgramWithCommandLine(const std::string& program, const std::wstring& command_line,
                                        HANDLE error_handle, const std::wstring& input_name) {
  CaptureFile out;
  CaptureFile err;
  SECURITY_ATTRIBUTES inherit = {sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
  const HANDLE input = ::CreateFileW(input_name.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherit,
                                     OPEN_EXISTING, 0, nullptr);
  STARTUPINFOW startup = {};
  startup.cb = sizeof startup;
  // With this flag the program takes its three standard streams from the fields below, so all of
  // them have to be set.
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = input;
  startup.hStdOutput = out.Handle();
  // When the caller passes its own handle, `err` stays unused and error_output comes back empty.
  startup.hStdError = error_handle != nullptr ? error_handle : err.Handle();

  PROCESS_INFORMATION process = {};
  const DWORD start_error = StartProcess(Widen(program), command_line, startup, process);
  ::CloseHandle(input);
  if (start_error != ERROR_SUCCESS) {
    throw std::runtime_error("cannot start " + program + " (error " + std::to_string(start_error) + ")");
  }
  ::WaitForSingleObject(process.hProcess, INFINITE);
  DWORD status = 0;
  ::GetExitCodeProcess(process.hProcess, &status);
  ::CloseHandle(process.hThread);
  ::CloseHandle(process.hProcess);

  ProgramResult result;
  // The cast keeps the bits, so a crash code such as 0xC0000005 comes out negative, as
  // -1073741819.
  result.exit_status = static_cast<int>(status);
  result.standard_output = out.ReadFromStart();
  result.error_output = err.ReadFromStart();
  return result;
}

namespace {

std::wstring CommandLineOf(const std::vector<std::string>& arguments) {
  std::wstring command_line;
  for (const std::string& argument : arguments) {
    // An empty first argument still gets its separator, since it is quoted to `""` and leaves the
    // line non-empty: {"", "a"} gives `"" a`.
    if (!command_line.empty()) command_line.push_back(L' ');
    command_line += QuoteArgument(Widen(argument));
  }
  return command_line;
}

}  // namespace

ProgramResult RunProgram(const std::string& program, const std::vector<std::string>& arguments) {
  return RunProgramWithCommandLine(program, CommandLineOf(arguments), nullptr);
}

ProgramResult RunProgramWithInput(const std::string& program, const std::vector<std::string>& arguments,
                                  const std::string& input) {
  return RunProgramWithCommandLine(program, CommandLineOf(arguments), nullptr, Widen(input));
}
