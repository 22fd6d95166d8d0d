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
// reading; false when there is none. Closing the handle closes standard input.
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

// Opens the file for writing at its end, creating it (0666 less the umask)
// when it is missing: every write adds to what is there, and nothing is cut.
bool OpenFileForAppending(const char* name, FileHandle& file);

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

// The size in bytes of a file opened for reading; false for a file that
// cannot be read as data: a directory, or (Windows) a file that another
// process still holds open for writing.
bool MeasureOpenFile(FileHandle& file, std::int64_t& length);

// Opens the file for writing, creating it (0666 less the umask) when it is
// missing; an existing file keeps its contents until RewriteFile.
bool OpenFileForRewriting(const char* name, FileHandle& file);

// True when one of the `count` `names` names the same regular file as the
// open `file`, through any link (POSIX: device and inode; Windows: volume
// serial and file index). An empty name names no file.
bool IsOneOfFiles(FileHandle file, const char* const* names, std::size_t count);

// Makes `bytes` the whole contents of a file opened by OpenFileForRewriting.
// A regular file is locked against other rewriters, written from its start
// and cut to what was written, also when a write fails, so it never holds the
// start of one text over the tail of another. A device or a pipe is only
// written. False when any step failed.
bool RewriteFile(FileHandle file, const unsigned char* bytes, std::size_t size);

// Reads up to `capacity` bytes; returns the number read, 0 at the end of the
// file, or -1 when the read failed.
std::ptrdiff_t ReadFromFile(FileHandle file, unsigned char* buffer, std::size_t capacity);

// Closes the file; false when closing failed.
bool CloseFile(FileHandle file);

}  // namespace realcheck
