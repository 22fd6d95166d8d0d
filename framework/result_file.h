#pragma once

#include "realcheck/short_text.h"

// Where the report goes, as the start-up sets it from the command line.

namespace realcheck {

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

}  // namespace realcheck
