#pragma once

#include "framework/report.h"

// Where the judge protocol's report goes, as its start-up sets it from the
// command line.

namespace realcheck {

// Names the result file: `path` as given on the command line, used whole to
// open it, and its name for messages are set together. An empty path names
// none, and the report goes to the console.
void SetResultFile(const char* path);

// The result file is never one of the checked files (framework/report_files.h):
// the report is then a checker error, and the file stays as it was.

}  // namespace realcheck
