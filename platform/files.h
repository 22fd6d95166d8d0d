#pragma once

#include <cstddef>
#include <cstdint>

namespace realcheck {

// Plain file access by name. Names are the UTF-8 byte strings of the command
// line. Every operation reports failure to its caller; interrupted calls are
// retried and short writes are continued inside.

struct FileHandle {
  std::intptr_t value = -1;
};

// Opens an existing file for reading only.
bool OpenFileForReading(const char* name, FileHandle& file);

// Opens an existing file for reading and writing; never creates one. Fails for
// a file that may be read but not written.
bool OpenExistingFileForReadWrite(const char* name, FileHandle& file);

// Creates the file, or truncates an existing one, for writing.
bool CreateFileForWriting(const char* name, FileHandle& file);

// The file's size in bytes; 0 when it cannot be taken.
std::int64_t FileSize(FileHandle file);

// Reads up to `capacity` bytes; returns the number read, 0 at the end of the
// file, or -1 when the read failed.
std::ptrdiff_t ReadFromFile(FileHandle file, unsigned char* buffer, std::size_t capacity);

// Writes all `size` bytes; false when any write failed.
bool WriteToFile(FileHandle file, const unsigned char* bytes, std::size_t size);

// Closes the file; false when closing failed.
bool CloseFile(FileHandle file);

}  // namespace realcheck
