#pragma once

#include <cstdint>

#include "framework/short_text.h"

// A check's result code and the report that ends every run.
using Verdict = std::int8_t;

inline constexpr Verdict VerdictOk = 0;
inline constexpr Verdict VerdictWrongAnswer = 1;
inline constexpr Verdict VerdictPresentationError = 2;
inline constexpr Verdict VerdictCheckerError = 5;
inline constexpr Verdict VerdictPartialBase = 6;

// Names the result file: `path` as given on the command line, used whole to
// open it, and its name for messages are set together. An empty path names
// none, and the report goes to the console.
void SetResultFile(const char* path);

// The result file's name for messages; empty when the report goes to the
// console. A checker error clears it.
const ShortText& ResultFileName();

// The input, output and answer files as named on the command line. A result
// file that is one of them, by any name or link, is never written: the
// report is then a checker error, and the file stays as it was.
void SetCheckedFiles(const char* input, const char* output, const char* answer);

// Reports the verdict on the console or in the result file and ends the
// process with its exit status. An accepted verdict first skips the blanks
// after the answer in the output file, which may itself end the run with a
// read error.
[[noreturn]] void ReportVerdict(Verdict code, const ShortText& comment);
