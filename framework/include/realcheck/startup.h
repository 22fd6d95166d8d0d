#pragma once

#include "realcheck/short_text.h"

namespace realcheck {

// Used only to build the usage message.
extern ShortText ProgramName;

// The linked protocol's start-up: checks the command line, records where the
// report goes (the judge protocol's result file, the output validator's
// feedback directory) and opens the input, output and answer streams in that
// order. Returns with the three streams ready, or ends the run through
// ReportVerdict.
void InitializeChecker();

// A check's first call, with main's arguments: records the command line and
// runs InitializeChecker.
void StartChecker(int argc, char** argv);

}  // namespace realcheck
