#include "platform/command_line.h"

#include <windows.h>

#include <cstddef>
#include <cstdint>

#include "platform/utf8.h"

namespace realcheck {

// Windows hands a program its command line as one UTF-16 string. It is split
// here by the rules of the Microsoft C runtime, so every argument arrives as
// the shell and the runtime would give it, and each argument is stored as
// UTF-8 in static buffers. A UTF-16 unit that belongs to no surrogate pair is
// kept as a three-byte sequence of its own, so files_win32.cc turns every name
// back into exactly the units it came from. argv is not used: the C runtime
// built it in the ANSI code page, which loses characters.

namespace {

// CreateProcess accepts at most this many UTF-16 units, the NUL included.
constexpr std::size_t kMaxCommandLineUnits = 32767;
// A unit becomes at most three bytes (a surrogate pair, two units, becomes four).
constexpr std::size_t kMaxUtf8BytesPerUnit = 3;
// Each argument but the last ends at a separator, so there are at most one per
// two units, plus the program's path.
constexpr std::size_t kMaxArguments = kMaxCommandLineUnits / 2 + 2;
// Room for every byte plus the NUL after each argument.
constexpr std::size_t kArgumentBytes = kMaxCommandLineUnits * kMaxUtf8BytesPerUnit + kMaxArguments;

char argument_bytes[kArgumentBytes];
std::size_t bytes_used = 0;
const char* arguments[kMaxArguments];
int argument_total = 0;  // the program's path included
char empty_argument[] = "";

constexpr wchar_t kQuote = L'"';
constexpr wchar_t kBackslash = L'\\';

bool IsSeparator(wchar_t unit) { return unit == L' ' || unit == L'\t'; }
bool IsHighSurrogate(wchar_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool IsLowSurrogate(wchar_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

void PutByte(std::uint32_t byte) {
  if (bytes_used + 2 < kArgumentBytes) argument_bytes[bytes_used++] = static_cast<char>(byte);
}

void PutCodePoint(std::uint32_t code_point) {
  char bytes[kMaxUtf8SequenceLength];
  const std::size_t count = EncodeUtf8(static_cast<char32_t>(code_point), bytes);
  for (std::size_t i = 0; i < count; ++i) PutByte(static_cast<unsigned char>(bytes[i]));
}

// Appends the unit at `text` (with its low surrogate, when it starts a pair)
// and returns the number of units taken.
std::size_t PutUnit(const wchar_t* text) {
  const wchar_t unit = text[0];
  if (IsHighSurrogate(unit) && IsLowSurrogate(text[1])) {
    const std::uint32_t high = static_cast<std::uint32_t>(unit) - 0xD800;
    const std::uint32_t low = static_cast<std::uint32_t>(text[1]) - 0xDC00;
    PutCodePoint(0x10000 + (high << 10) + low);
    return 2;
  }
  PutCodePoint(unit);
  return 1;
}

void PutBackslashes(std::size_t count) {
  for (std::size_t i = 0; i < count; ++i) PutByte('\\');
}

// PutByte always leaves room for the NUL that ends the argument.
void BeginArgument() {
  if (argument_total < static_cast<int>(kMaxArguments)) arguments[argument_total++] = argument_bytes + bytes_used;
}

void EndArgument() { argument_bytes[bytes_used++] = '\0'; }

// The program's path: quotes group and are dropped, backslashes are plain.
const wchar_t* SplitProgramPath(const wchar_t* text) {
  BeginArgument();
  bool quoted = false;
  while (*text != L'\0' && (quoted || !IsSeparator(*text))) {
    if (*text == kQuote) {
      quoted = !quoted;
      ++text;
    } else {
      text += PutUnit(text);
    }
  }
  EndArgument();
  return text;
}

// One argument: 2n backslashes and a quote give n backslashes and toggle
// quoting; 2n + 1 backslashes and a quote give n backslashes and a quote;
// backslashes before anything else stay as they are; inside quotes, two
// quotes give one quote.
const wchar_t* SplitArgument(const wchar_t* text) {
  BeginArgument();
  bool quoted = false;
  for (;;) {
    std::size_t backslashes = 0;
    while (*text == kBackslash) {
      ++backslashes;
      ++text;
    }
    bool literal = true;
    if (*text == kQuote) {
      if (backslashes % 2 == 0) {
        if (quoted && text[1] == kQuote) {
          ++text;  // the first of two quotes inside quotes is dropped
        } else {
          literal = false;
          quoted = !quoted;
        }
      }
      backslashes /= 2;
    }
    PutBackslashes(backslashes);
    if (*text == L'\0' || (!quoted && IsSeparator(*text))) break;
    if (literal) {
      text += PutUnit(text);
    } else {
      ++text;
    }
  }
  EndArgument();
  return text;
}

const wchar_t* SkipSeparators(const wchar_t* text) {
  while (IsSeparator(*text)) ++text;
  return text;
}

}  // namespace

void CaptureCommandLine(int /*argc*/, char** /*argv*/) {
  bytes_used = 0;
  argument_total = 0;
  const wchar_t* text = ::GetCommandLineW();
  if (text == nullptr) return;
  text = SkipSeparators(SplitProgramPath(text));
  // The buffers fit the longest command line Windows gives; the bounds only
  // make a longer one end early instead of overrunning them.
  while (*text != L'\0' && argument_total < static_cast<int>(kMaxArguments) && bytes_used + 1 < kArgumentBytes) {
    text = SkipSeparators(SplitArgument(text));
  }
}

int ArgumentCount() { return argument_total > 0 ? argument_total - 1 : 0; }

const char* Argument(int index) {
  if (index < 0 || index >= argument_total) return empty_argument;
  return arguments[index];
}

}  // namespace realcheck
