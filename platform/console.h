#pragma once

#include <string_view>

namespace realcheck {

// The operator's console. Text arrives as UTF-8 that holds no control
// characters other than CR and LF.

// Palette numbers of the 16-colour text palette used by the report.
enum ConsoleColor : int {
  kColorLightGrey = 7,
  kColorLightGreen = 10,
  kColorLightCyan = 11,
  kColorLightRed = 12,
  kColorYellow = 14,
};

// Sets the foreground colour for the text written next. Light grey is the
// console's default colour, so a report that ends in it leaves the console as it was.
void ConsoleSetColor(ConsoleColor color);

// Writes the text at the cursor.
void ConsoleWrite(std::string_view utf8);

}  // namespace realcheck
