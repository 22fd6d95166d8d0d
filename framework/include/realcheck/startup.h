#pragma once

#include <span>

#include "realcheck/arguments.h"

namespace realcheck {

// A check's first call, with main's arguments: records the command line and
// runs the linked protocol's start-up, which checks the arguments, records
// where the report goes and opens the streams (input, output, answer, in
// that order). Returns with the streams ready, or ends the run through
// ReportVerdict. `arguments` declares what the check takes beyond the
// protocol's own arguments (realcheck/arguments.h); without it, nothing.
void StartChecker(int argc, char** argv, std::span<const ArgumentDeclaration> arguments = {});

}  // namespace realcheck
