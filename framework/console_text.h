#pragma once

#include <cstddef>
#include <string_view>

#include "framework/decision.h"
#include "platform/console.h"
#include "realcheck/short_text.h"

namespace realcheck {

// Every glyph lies in the Basic Multilingual Plane: at most three UTF-8 bytes.
inline constexpr std::size_t kMaxConsoleUtf8Length = 3;

// Converts CP866 text to UTF-8 as the console shows it: CR and LF stay line
// ends; every other control byte becomes its PC glyph, so bytes from a
// contestant's file or a file name cannot drive a terminal or a web page's
// text. `utf8` has room for kMaxConsoleUtf8Length bytes per byte of `cp866`;
// returns the number written.
std::size_t ConsoleTextToUtf8(std::string_view cp866, char* utf8);

// Writes CP866 text to the console as UTF-8, converted as ConsoleTextToUtf8 does.
void ConsoleWriteCp866(std::string_view cp866);

// The console report, as every protocol shows it: the description in its
// colour, the tone after a checker error's description, then in light grey a
// blank, the comment, a blank and CR LF, joined and cut at 255 characters.
void ShowConsoleReport(const DecidedReport& report);

}  // namespace realcheck
