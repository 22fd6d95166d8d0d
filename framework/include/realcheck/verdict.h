#pragma once

#include <cstdint>

#include "realcheck/short_text.h"

namespace realcheck {

// A check's result code and the report that ends every run.
using Verdict = std::int8_t;

inline constexpr Verdict VerdictOk = 0;
inline constexpr Verdict VerdictWrongAnswer = 1;
inline constexpr Verdict VerdictPresentationError = 2;
inline constexpr Verdict VerdictCheckerError = 5;
inline constexpr Verdict VerdictPartialBase = 6;

// The result file's name for messages; empty when the report goes to the
// console. A checker error clears it.
extern ShortText ResultFileName;

// The result file's name as given on the command line, used whole to create it.
extern const char* ResultFilePath;

// Reports the verdict on the console or in the result file and ends the
// process with its exit status. An accepted verdict first skips the blanks
// after the answer in the output file, which may itself end the run with a
// read error.
[[noreturn]] void ReportVerdict(Verdict code, const ShortText& comment);

}  // namespace realcheck
