#pragma once

#include <cstddef>

#include "platform/console.h"
#include "realcheck/short_text.h"
#include "realcheck/verdict.h"

// The report in two halves. The shared decision (verdict.cc) chooses the
// final code, the description and the comment; the protocol the check is
// linked with (the judge's result file and console, or the output
// validator's exit status and feedback files) delivers it through its
// outlets, declared here and defined once per protocol.

namespace realcheck {

inline constexpr unsigned char kCheckerErrorExitStatus = 5;

// The working state of one report.
struct Report {
  Verdict code;
  ShortText comment;
  ShortText description;
};

// Makes the report a checker error with `message` as its comment.
void FailCheck(Report& report, const ShortText& message);

// The input, output and answer files as named on the command line; a file
// that one of them names, by any name or link, is never written by a report.
void SetCheckedFiles(const char* input, const char* output, const char* answer);

// Makes `bytes` the whole contents of the file `path` names (created when
// missing); false when opening, writing or closing failed, and when the file
// is one of the checked files, which is then left as it was. The file is
// never truncated on opening: it is cut to the new length once written, so
// reports that write the same file at once leave one whole text.
bool WriteReportFile(const char* path, const unsigned char* bytes, std::size_t size);

// Outlets of the protocol.

// Called each time the decision sets the description, checker errors included
// (the code is then already VerdictCheckerError).
void ShowChosenDescription(const Report& report, ConsoleColor color);

// Delivers the decided report and ends the process.
[[noreturn]] void DeliverReport(Report& report);

}  // namespace realcheck
