#pragma once

#include <cstddef>

#include "platform/files.h"
#include "realcheck/check_stream.h"

// The files a report writes (the judge protocol's result file, the output
// validator's feedback files) and the checked files they must never be: the
// input, output and answer files, told apart by what they are rather than by
// their names.

namespace realcheck {

// The input, output and answer files as named on the command line (an empty
// name for one that has none, as the validator's output on standard input).
// Until a stream opens its file, the file is known by this name alone.
void SetCheckedFiles(const char* input, const char* output, const char* answer);

// The stream of `role` has opened a file: from now on that file is the one
// it has open, whatever happens to its name, and it stays a checked file for
// the rest of the run even when the stream opens another.
void SetCheckedFileOpened(StreamRole role, const FileIdentity& identity);

// Makes `bytes` the whole contents of the file `path` names (created when
// missing), reached as `kind` says (ReportFileKind, platform/files.h); false
// when opening, writing or closing failed, and when the file is one of the
// checked files or cannot be told from them, which is then left as it was.
// The file is never truncated on opening, and keeps its inode, mode and
// owner; see ReplaceReportFile for the order of its rewrite.
bool WriteReportFile(const char* path, ReportFileKind kind, const unsigned char* bytes, std::size_t size);

// Opens the feedback file `path` names (created when missing) for adding to
// its end, never through a symbolic link; false when it cannot be opened or
// is one of the checked files or cannot be told from them.
bool OpenReportFileForAppending(const char* path, FileHandle& file);

// Makes the feedback file `path` names anew, empty, for writing from its
// start: a file of that name is removed first (a link to another file only
// loses its name), and one that stays fails the open. False when it cannot
// be made.
bool OpenEmptyReportFile(const char* path, FileHandle& file);

}  // namespace realcheck
