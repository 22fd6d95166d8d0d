#pragma once

#include "realcheck/short_text.h"

// The start-up's parts that every protocol's InitializeChecker shares.

namespace realcheck {

// Ends the run with the checker error that shows how to call the program:
// the usage header, a line end, the program's name without its directories
// and `arguments`, the protocol's own parameters.
[[noreturn]] void ReportUsage(const ShortText& arguments);

// Takes the command line's arguments from `first` on as the check's own,
// against the declarations given to StartChecker; a fault ends the run with
// a checker error that names the argument.
void TakeCheckArguments(int first);

// The same for the arguments from `first` to `last`, for a protocol whose
// own arguments follow the check's.
void TakeCheckArguments(int first, int last);

}  // namespace realcheck
