#pragma once

#include "realcheck/short_text.h"

namespace realcheck {

// Ends the run with the checker error that shows how to call the program:
// the usage header, a line end, the program's name without its directories
// and `arguments`, the protocol's own parameters.
[[noreturn]] void ReportUsage(const ShortText& arguments);

}  // namespace realcheck
