#pragma once

#include <cstdint>

#include "framework/decision.h"
#include "realcheck/short_text.h"
#include "realcheck/write_stream.h"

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

// Where a stream the check writes goes (realcheck/write_stream.h): the
// platform's handle, open for writing, and the checker error that a failed
// write to it is.
struct WriteChannel {
  std::intptr_t file = -1;
  ShortText write_error;
};

// Opens the place of `target`, at the stream's first write. A protocol that
// has none ends the run with ReportNoWriteChannel.
WriteChannel OpenWriteChannel(WriteTarget target);

// Adds a line the check gives to the judges' message (realcheck/feedback.h);
// a protocol that has no such message drops it.
void DeliverJudgeMessageLine(const ShortText& line);

// The checker error of a protocol without a place for `target`, shared by
// the protocols.
[[noreturn]] void ReportNoWriteChannel(WriteTarget target);

}  // namespace realcheck
