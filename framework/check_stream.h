#pragma once

#include <cstddef>
#include <cstdint>

#include "framework/char_set.h"
#include "framework/extended.h"
#include "framework/short_text.h"
#include "framework/verdict.h"
#include "platform/files.h"

enum StreamRole : std::uint8_t {
  RoleInput = 0,
  RoleOutput = 1,
  RoleAnswer = 2,
};

// When true, asking for the current character at the end yields EndMarker
// again instead of an error.
inline constexpr bool AllowReadPastEnd = false;

// One of the checker's three files, read byte by byte with one byte of
// lookahead. The role decides how a fault is judged: in the contestant's
// output it gets the verdict the reader asks for, in the input or answer file
// it is a checker error naming the file.
//
// `Current` is the next byte not yet taken, or EndMarker once the data has
// ended (at the end of the file or at its first byte 26). The bytes after it
// wait in the stream's own buffer; a failed read is always a read error,
// never the end of the data.
class CheckStream {
 public:
  // The first read is small, since a check usually needs only the first
  // token; later reads fill the whole buffer.
  static constexpr std::size_t kBufferSize = 128 * 1024;
  static constexpr std::size_t kFirstReadSize = 4096;
  // The kernel copies a read into a buffer that starts 8 to 24 bytes past a
  // page boundary about 3.5 times slower than into any other (the copy's
  // stores then alias its loads); a buffer on a cache line never starts there.
  static constexpr std::size_t kBufferAlignment = 64;

  CheckStream() = default;
  CheckStream(const CheckStream&) = delete;
  CheckStream& operator=(const CheckStream&) = delete;
  ~CheckStream() { Close(); }

  // Opens the file named by `path`, measures its length and fetches the first
  // byte. A missing output file is a presentation error; a missing input or
  // answer file reads as an empty stream. `path` is kept and used whole;
  // `Name` holds it converted for messages.
  void Open(const char* path, StreamRole role);
  void Close();

  bool AtEnd() const { return Current == EndMarker; }
  void SetAtEnd(bool at_end) { Current = at_end ? EndMarker : kBlank; }

  // The lookahead; asking for it at the end is an error.
  unsigned char CurrentChar();

  // Takes the lookahead and moves to the next byte.
  unsigned char NextChar();

  // Ends the run: in the output file with `code` and `message`, in the input
  // or answer file with a checker error and the file's name joined on.
  [[noreturn]] void StreamError(Verdict code, const ShortText& message);

  void Skip(const CharSet& set);

  // Skips `before`, then takes bytes up to the first one in `after` or the end.
  // More than 255 of them is an error.
  ShortText ReadToken(const CharSet& before, const CharSet& after);

  // Skips blanks; true when nothing else remains.
  bool SeekEnd();

  // Reads the next blank-separated token as a real number (real_reading.cc).
  Extended ReadReal();

  ShortText Name;
  StreamRole Role = RoleInput;
  unsigned char Current = 0;
  bool IsOpen = false;
  std::int64_t Length = 0;

 private:
  // Moves the lookahead to the next byte of the file.
  void Advance() {
    if (next_ == end_ && !Refill()) {
      SetAtEnd(true);
      return;
    }
    const unsigned char byte = buffer_[next_];
    if (byte == EndMarker) {
      SetAtEnd(true);
      return;
    }
    Current = byte;
    ++next_;
  }

  // Reads the next part of the file into the buffer; false at the end of the
  // file. A failed read ends the run.
  bool Refill();

  FileHandle file_;
  std::size_t next_ = 0;
  std::size_t end_ = 0;
  bool first_read_done_ = false;
  alignas(kBufferAlignment) unsigned char buffer_[kBufferSize];
};

extern CheckStream InputStream;
extern CheckStream OutputStream;
extern CheckStream AnswerStream;

// Opens the named file a second time, for reading and writing, and returns its
// size in bytes. A file that cannot be opened that way is a checker error.
std::int64_t MeasureFileLength(const char* path, const ShortText& name);
