#include "platform/console.h"

#include <unistd.h>

#include <cstdlib>
#include <cstring>

#include "platform/write_all_posix.h"

namespace realcheck {

// The report goes to standard error; standard output is never written.
// Colours are ANSI SGR sequences, sent only to a terminal that is not a dumb
// one (TERM=dumb) and only when NO_COLOR is unset or empty. A write that fails
// (a pipe whose reader has gone, a file at its size limit) is dropped: the
// verdict does not depend on the console.

namespace {

constexpr int kReportDescriptor = STDERR_FILENO;

bool ColorsWanted() {
  if (::isatty(kReportDescriptor) != 1) return false;
  const char* term = std::getenv("TERM");
  if (term != nullptr && std::strcmp(term, "dumb") == 0) return false;
  const char* no_color = std::getenv("NO_COLOR");
  return no_color == nullptr || no_color[0] == '\0';
}

// Whether the report is coloured, decided once, on the first colour the
// report sets: a plain flag beside the value, since the run has one thread,
// rather than a function-local static with a dynamic initialiser, whose guard
// would link the C++ runtime's initialisation guards into every start.
bool use_colors = false;
bool use_colors_decided = false;

bool UseColors() {
  if (!use_colors_decided) {
    use_colors = ColorsWanted();
    use_colors_decided = true;
  }
  return use_colors;
}

// Nowhere to report a console failure: what could not be written is dropped.
void Write(std::string_view bytes) { WriteAll(kReportDescriptor, bytes.data(), bytes.size()); }

// The palette's order (blue, green, cyan, red, magenta, brown, grey) differs
// from ANSI's (red, green, yellow, blue, magenta, cyan, white).
constexpr char kAnsiDigitForPalette[8] = {'0', '4', '2', '6', '1', '5', '3', '7'};

}  // namespace

void ConsoleSetColor(ConsoleColor color) {
  if (!UseColors()) return;
  int palette = static_cast<int>(color) & 15;
  if (palette == kColorLightGrey) {
    Write("\x1b[39m");  // the terminal's own default colour
    return;
  }
  char sequence[] = "\x1b[3?m";
  char bright_sequence[] = "\x1b[9?m";
  char* chosen = palette >= 8 ? bright_sequence : sequence;
  chosen[3] = kAnsiDigitForPalette[palette & 7];
  Write(chosen);
}

void ConsoleWrite(std::string_view utf8) { Write(utf8); }

}  // namespace realcheck
