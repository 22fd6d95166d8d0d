#include "platform/console.h"

#include <windows.h>

#include <cstddef>
#include <cstdint>

#include "platform/wide_text_win32.h"
#include "platform/write_all_win32.h"

namespace realcheck {

// The report goes to standard error; standard output is never written. On a
// console the text is written as UTF-16 with WriteConsoleW, so it shows the
// same whatever the console's code page, and colours are the console's own
// 16-colour attributes, whose numbers are the palette's. Redirected, standard
// error gets the UTF-8 bytes unchanged and no colours, as on POSIX. As there,
// NO_COLOR set to a non-empty value turns the colours off.

namespace {

constexpr WORD kForegroundBits = 0x000F;
constexpr std::size_t kChunkUnits = 512;

struct ConsoleState {
  HANDLE handle = INVALID_HANDLE_VALUE;
  bool is_console = false;
  bool colors = false;
  WORD original_attributes = 0;
};

bool NoColorRequested() {
  wchar_t first[2];
  // The size needed, or the characters copied; 0 when unset or empty.
  return ::GetEnvironmentVariableW(L"NO_COLOR", first, 2) > 0;
}

ConsoleState Inspect() {
  ConsoleState state;
  state.handle = ::GetStdHandle(STD_ERROR_HANDLE);
  DWORD mode = 0;
  state.is_console = state.handle != INVALID_HANDLE_VALUE && state.handle != nullptr &&
                     ::GetConsoleMode(state.handle, &mode) != 0;
  CONSOLE_SCREEN_BUFFER_INFO info;
  if (state.is_console && !NoColorRequested() && ::GetConsoleScreenBufferInfo(state.handle, &info)) {
    state.colors = true;
    state.original_attributes = info.wAttributes;
  }
  return state;
}

// The console's state, decided once, on the report's first use of the
// console, so the original attributes are those from before the report: a
// plain flag beside the value, since the run has one thread, rather than a
// function-local static with a dynamic initialiser and its guard.
ConsoleState console_state;
bool console_state_decided = false;

const ConsoleState& State() {
  if (!console_state_decided) {
    console_state = Inspect();
    console_state_decided = true;
  }
  return console_state;
}

void WriteUnits(const wchar_t* units, std::size_t count) {
  while (count > 0) {
    DWORD written = 0;
    if (!::WriteConsoleW(State().handle, units, static_cast<DWORD>(count), &written, nullptr) || written == 0) {
      return;  // nowhere to report a console failure
    }
    units += written;
    count -= written;
  }
}


void WriteAsUtf16(std::string_view utf8) {
  wchar_t units[kChunkUnits];
  std::size_t used = 0;
  const auto* text = reinterpret_cast<const unsigned char*>(utf8.data());
  std::size_t remaining = utf8.size();
  while (remaining > 0) {
    std::uint32_t code_point = 0;
    const std::size_t length = DecodeUtf8Sequence(text, remaining, code_point);
    text += length;
    remaining -= length;
    used += EncodeUtf16(code_point, units + used);
    if (used + 2 > kChunkUnits) {
      WriteUnits(units, used);
      used = 0;
    }
  }
  WriteUnits(units, used);
}

}  // namespace

// Light grey is the last colour of every report: it puts back the console's
// own attributes, whatever they were. Other colours keep the background.
void ConsoleSetColor(ConsoleColor color) {
  const ConsoleState& state = State();
  if (!state.colors) return;
  const WORD palette = static_cast<WORD>(static_cast<int>(color) & kForegroundBits);
  const WORD attributes = palette == kColorLightGrey
                              ? state.original_attributes
                              : static_cast<WORD>((state.original_attributes & ~kForegroundBits) | palette);
  ::SetConsoleTextAttribute(state.handle, attributes);
}

void ConsoleWrite(std::string_view utf8) {
  if (State().is_console) {
    WriteAsUtf16(utf8);
  } else {
    WriteAll(State().handle, utf8.data(), utf8.size());  // nowhere to report a failure
  }
}

}  // namespace realcheck
