#pragma once

#include <cstddef>

#include "platform/files.h"

// The files a report writes (the judge protocol's result file, the output
// validator's feedback files) and the checked files they must never be.

namespace realcheck {

// The input, output and answer files as named on the command line; a file
// that one of them names, by any name or link, is never written by a report.
void SetCheckedFiles(const char* input, const char* output, const char* answer);

// Makes `bytes` the whole contents of the file `path` names (created when
// missing); false when opening, writing or closing failed, and when the file
// is one of the checked files, which is then left as it was. The file is
// never truncated on opening: it is cut to the new length once written, so
// reports that write the same file at once leave one whole text.
bool WriteReportFile(const char* path, const unsigned char* bytes, std::size_t size);

// Opens the file `path` names (created when missing) for writing at its end;
// false when it cannot be opened or is one of the checked files.
bool OpenReportFileForAppending(const char* path, FileHandle& file);

// Opens the file `path` names (created when missing) and empties it, for
// writing from its start; false when that fails or it is one of the checked
// files, which is then left as it was.
bool OpenEmptyReportFile(const char* path, FileHandle& file);

}  // namespace realcheck
