#pragma once

#include "framework/decision.h"

// What each protocol defines, once in its own library
// (framework/protocols/NAME/): where the streams come from and where a
// decided report goes. The shared framework calls these and nothing else of
// a protocol.

namespace realcheck {

// The protocol's start-up, run by StartChecker: checks the command line,
// takes the check's own arguments (framework/arguments.h), records where the
// report goes and opens the streams. Returns with them ready, or ends the
// run through ReportVerdict.
void InitializeChecker();

// Delivers a decided report and ends the process with the protocol's exit
// status. A delivery that fails delivers, once, the checker error that says
// so.
[[noreturn]] void DeliverReport(const DecidedReport& report);

}  // namespace realcheck
