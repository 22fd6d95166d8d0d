#pragma once

#include <cstddef>
#include <cstdint>

namespace realcheck {

// Plain file access by name. Names are the UTF-8 byte strings of the command
// line. Every operation reports failure to its caller; interrupted calls are
// retried and short writes are continued inside. No open ever waits: a FIFO
// without a writer opens for reading (and then reads as empty), and one
// without a reader fails to open for writing.

struct FileHandle {
  std::intptr_t value = -1;
};

// What tells one regular file from every other, whatever name or link leads
// to it (POSIX: device and inode; Windows: volume serial number and file
// index). Only a regular file has one: a device, a pipe or a directory is
// never taken for one of the checker's files.
struct FileIdentity {
  bool regular = false;
  std::uint64_t volume = 0;
  std::uint64_t index = 0;
};

inline bool IsSameFile(const FileIdentity& a, const FileIdentity& b) {
  return a.regular && b.regular && a.volume == b.volume && a.index == b.index;
}

enum class OpenOutcome : std::uint8_t {
  kOpened,
  kMissing,  // there is no file of that name (POSIX ENOENT, ENOTDIR; Windows file or path not found, or a
             // name no file can have)
  kFailed,   // any other failure: access, too many open files, a loop of links, a name too long
};

// Opens an existing file for reading only. On Windows other processes may
// go on reading the file but not writing it.
OpenOutcome OpenFileForReading(const char* name, FileHandle& file);

// The process's standard input (a file, a pipe or a device) as a handle for
// reading; false when there is none, which includes one that was closed when
// the process started (PrepareProcess put the null device in its place only
// so that no file of the checker takes it). Closing the handle closes
// standard input.
bool OpenStandardInput(FileHandle& file);

// The process's standard output (a file, a pipe or a device) as a handle for
// writing with WriteToFile; false when there is none.
bool OpenStandardOutput(FileHandle& file);

// Writes all `size` bytes at the file's own position (at its end where it
// appends): interrupted and would-wait writes are made again and short ones
// continued. False when a write failed.
bool WriteToFile(FileHandle file, const unsigned char* bytes, std::size_t size);

// What a write to a file, a pipe or a device came to.
enum class WriteStatus : std::uint8_t {
  kWritten,
  kReaderGone,  // a pipe or socket whose reading end is closed: the reader stopped reading (POSIX EPIPE,
                // which PrepareProcess makes a failed write instead of a signal; Windows ERROR_NO_DATA or
                // ERROR_BROKEN_PIPE)
  kFailed,      // any other failure
};

// Writes all `size` bytes as WriteToFile does, telling a reader that has gone
// from every other failure.
WriteStatus WriteToStream(FileHandle file, const unsigned char* bytes, std::size_t size);

// Removes the file `name`; false when it could not be removed.
bool RemoveFile(const char* name);

// The two opens that wait, for a program whose judging system connects it to
// another through FIFOs it names (CMS's managers): each returns once a process
// has opened the FIFO's other end, so that reading does not meet an end of
// the data before the writer has come. On a regular file they open at once.
OpenOutcome OpenPipeForReading(const char* name, FileHandle& file);
bool OpenPipeForWriting(const char* name, FileHandle& file);

// True when `name` is an existing directory in which files can be created.
bool IsWritableDirectory(const char* name);

// True for a byte that separates the parts of a path ('/'; on Windows '\\' too).
bool IsPathSeparator(char byte);

// The size in bytes of a file opened for reading, and its identity, from
// one look at the open handle; false for a file that cannot be read as data:
// a directory, or (Windows) a file that another process still holds open for
// writing.
bool MeasureOpenFile(FileHandle& file, std::int64_t& length, FileIdentity& identity);

enum class NameLookup : std::uint8_t {
  kFound,    // `identity` is the named file's (none for a device or a pipe)
  kNoFile,   // the name leads to no file: nothing of that name, or a name no file can have
  kUnknown,  // the name could not be looked up (no access, a failing file system)
};

// The identity of the file `name` names at this moment, for a file that was
// never opened.
NameLookup IdentifyNamedFile(const char* name, FileIdentity& identity);

// How a report file is reached by its name.
enum class ReportFileKind : std::uint8_t {
  // The judge protocol's result file: links are followed, and a name of what
  // one of the process's own standard descriptors has open for writing
  // (POSIX: /dev/stdout, /dev/fd/2, another name of the log that standard
  // output appends to, a socket) means that descriptor, written as it is:
  // appended to where it appends, never locked, cut or closed.
  kResultFile,
  // A file in the output validator's feedback directory: never reached
  // through a symbolic link (Windows: any reparse point), whose target could
  // be any file the judge's user may write.
  kFeedbackFile,
};

// A report file opened for writing and not yet written.
struct ReportFile {
  FileHandle handle;
  FileIdentity identity;
  bool standard = false;  // one of the process's standard descriptors
};

// Opens the file `name` names for writing, creating it (0666 less the umask)
// when it is missing; an existing file keeps its contents (and so its inode,
// mode and owner) until ReplaceReportFile. False when it cannot be opened.
bool OpenReportFile(const char* name, ReportFileKind kind, ReportFile& file);

// Makes `bytes` the whole contents of an opened report file and closes it.
//
// A regular file is first locked against other writers of report files, for
// at most kLongestWaitMilliseconds (platform/wait_limit.h). From then on
// until it is closed, the signals that would end the process are held off
// (POSIX; one that arrives meanwhile ends the process once the file is
// closed). The earlier contents are cut to nothing only when they are longer
// than `bytes`; then `bytes` is written from the start in one write, which a
// kill cannot split, so a process killed at any moment leaves the earlier
// contents whole, no contents, or `bytes` whole. When a write, the cut or the
// close fails, the file is cut to nothing, or left as it was if nothing was
// changed yet: it never holds a text the report does not stand by.
//
// A device or a pipe is only written, waiting at most kLongestWaitMilliseconds
// for one that is full; a standard descriptor is written as it is and stays
// open. False when any step failed.
bool ReplaceReportFile(ReportFile& file, const unsigned char* bytes, std::size_t size);

// Closes a report file that is not to be written (a standard descriptor stays open).
void CloseUnwrittenReportFile(ReportFile& file);

// Opens a feedback file (reached as ReportFileKind::kFeedbackFile, never
// through a symbolic link) for adding to it: every WriteToFile writes at its
// end, and nothing of it is cut. It is created (0666 less the umask) when
// missing; with `create_new`, only then: an existing one fails. Close it with
// CloseFile.
bool OpenFeedbackFileForAppending(const char* name, bool create_new, ReportFile& file);

// Adds `bytes` at the end of a file opened with OpenFeedbackFileForAppending
// in one write, with the signals that would end the process held off
// meanwhile as ReplaceReportFile holds them (POSIX), and closes the file
// after it when `close`: a process killed at any moment leaves the file as
// it was or with all of `bytes` added. False when the write or the close
// failed.
bool AppendToReportFile(FileHandle file, const unsigned char* bytes, std::size_t size, bool close);

// Reads up to `capacity` bytes; returns the number read, 0 at the end of the
// file, or -1 when the read failed.
std::ptrdiff_t ReadFromFile(FileHandle file, unsigned char* buffer, std::size_t capacity);

// Closes the file; false when closing failed.
bool CloseFile(FileHandle file);

}  // namespace realcheck
