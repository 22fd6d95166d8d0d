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

// Reports the verdict through the linked protocol (the console or the result
// file; the output validator's exit status and feedback files; CMS's outcome
// and messages) and ends the process with its exit status. An accepted
// verdict first skips the blanks after the answer in the output file, which
// may itself end the run with a read error.
[[noreturn]] void ReportVerdict(Verdict code, const ShortText& comment);

}  // namespace realcheck
