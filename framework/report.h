#pragma once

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

// The report files and the checked files they never are: framework/report_files.h.

// Outlets of the protocol.

// Called each time the decision sets the description, checker errors included
// (the code is then already VerdictCheckerError).
void ShowChosenDescription(const Report& report, ConsoleColor color);

// Delivers the decided report and ends the process.
[[noreturn]] void DeliverReport(Report& report);

}  // namespace realcheck
