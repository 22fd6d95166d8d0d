#pragma once

#include <string_view>

#include "platform/console.h"

namespace realcheck {

// Writes CP866 text to the console as UTF-8. CR and LF stay line ends; every
// other control byte is shown as its PC glyph, so bytes from a contestant's
// file or a file name cannot drive the operator's terminal.
void ConsoleWriteCp866(std::string_view cp866);

}  // namespace realcheck
