#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "realcheck/char_set.h"
#include "realcheck/extended.h"
#include "realcheck/short_text.h"
#include "realcheck/verdict.h"

namespace realcheck {

enum StreamRole : std::uint8_t {
  RoleInput = 0,
  RoleOutput = 1,
  RoleAnswer = 2,
};

// A piece of a run of bytes, as CheckStream::Piece finds it.
struct StreamPiece {
  // A view into the stream's buffer, valid until the stream is next used.
  std::string_view bytes;
  // The run ends right after these bytes: at a byte outside the set, or at
  // the end of the data. False when only the buffered bytes end there.
  bool ends_run = false;
};

// One of the checker's three files, read byte by byte with one byte of
// lookahead. The role decides how a fault is judged: in the contestant's
// output it gets the verdict the reader asks for, in the input or answer file
// it is a checker error naming the file.
//
// The lookahead is the next byte not yet taken (CurrentChar), or EndMarker
// once the data has ended (at the end of the file or at its first byte 26,
// unless the stream reads byte 26 as data). The bytes after it wait in the
// stream's own buffer; a failed read is always a read error, never the end
// of the data.
class CheckStream {
 public:
  // The first read is small, since a check usually needs only the first
  // token; later reads fill the whole buffer. Skipping a huge run of blanks
  // reads fastest with 256 KiB reads (a few per cent over 128 KiB, and no
  // gain beyond), and the buffer still keeps a run's memory far below 2 MiB.
  static constexpr std::size_t kBufferSize = 256 * 1024;
  static constexpr std::size_t kFirstReadSize = 4096;
  // The kernel copies a read into a buffer that starts 8 to 24 bytes past a
  // page boundary about 3.5 times slower than into any other (the copy's
  // stores then alias its loads); a buffer on a cache line never starts there.
  static constexpr std::size_t kBufferAlignment = 64;
  // A run of blanks up to this long after the lookahead is skipped in plain
  // code; a longer one by the platform's scan.
  static constexpr std::size_t kPlainRun = 8;

  CheckStream() = default;
  CheckStream(const CheckStream&) = delete;
  CheckStream& operator=(const CheckStream&) = delete;
  ~CheckStream() { Close(); }

  // Opens the file named by `path` for reading only, measures its length and
  // fetches the first byte. A missing output file is a presentation error,
  // one that is there but cannot be opened a checker error. An input or
  // answer file that cannot be opened is no error yet, since a check may
  // never read it; every operation on it then ends in a checker error: the
  // token reads (SkipToWord and ReadLongReal too) with their unexpected end,
  // as for an empty file, and the others (AtEnd, SeekEnd, Skip, SkipBlanks,
  // ReadToken, CurrentChar, NextChar, Piece, TakePiece, AppendRun) with
  // "Отсутствует файл " or "Ошибка открытия файла " and the name; reading
  // byte 26 as data changes nothing of it. `path` is used whole; Name() holds it converted for messages. The
  // start-up opens the three streams; a check may open a stream of its own
  // on another file. Opening a stream again reads the new file from its
  // start.
  void Open(const char* path, StreamRole role);

  // Closes the file, once: closing again, or closing a stream that never
  // opened, does nothing.
  void Close();

  // The file's name as given, in CP866 (for the output read from standard
  // input, "стандартный ввод"); the role; the file's size in bytes, measured
  // when it was opened (0 when it did not open); whether it is open.
  const ShortText& Name() const { return name_; }
  StreamRole Role() const { return role_; }
  std::int64_t Length() const { return length_; }
  bool IsOpen() const { return is_open_; }

  // True once the data has ended. A stream whose first byte is still to come
  // (the submission's output in an interactive problem) reads it first.
  bool AtEnd() {
    if (absence_ != Absence::kNone) ReportAbsence();
    return at_end_ && !FetchDeferredFirstByte();
  }

  // The lookahead; asking for it at the end is an error.
  unsigned char CurrentChar();

  // Takes the lookahead and moves to the next byte.
  unsigned char NextChar();

  // Ends the run: in the output file with `code` and `message`, in the input
  // or answer file with a checker error and the file's name joined on.
  [[noreturn]] void StreamError(Verdict code, const ShortText& message);

  void Skip(const CharSet& set);

  // Skips blanks, as Skip(Blanks) does, with the platform's fast scan.
  void SkipBlanks();

  // Skips `before`, then takes bytes up to the first one in `after` or the end.
  // More than 255 of them is an error.
  ShortText ReadToken(const CharSet& before, const CharSet& after);

  // Skips blanks; true when nothing else remains.
  bool SeekEnd();

  // Reads the next blank-separated token as a real number.
  Extended ReadReal();

  // As ReadReal, and sets `token` to the number's text as written, for a
  // check that quotes it in a comment. The same faults end the run with the
  // same messages.
  Extended ReadReal(ShortText& token);

  // Reads the next blank-separated token as a signed 64-bit integer: an
  // optional sign and decimal digits, the value within the signed 64-bit range.
  std::int64_t ReadInteger();

  // Reads the next blank-separated token, whatever its bytes.
  ShortText ReadWord();

  // Reading tokens of any length (framework/check_stream_pieces.cc), in
  // constant memory.

  // The bytes from the lookahead on while they are in `set`, as far as the
  // buffer holds them: empty when the lookahead is not in `set` or the data
  // has ended. A piece that does not end its run ends where the buffered
  // bytes do: take it and ask again. A byte 26 that ends the data is in no
  // piece.
  StreamPiece Piece(const CharSet& set);

  // Takes the first `count` bytes of the last piece (at most all of them):
  // the lookahead moves to the byte after them.
  void TakePiece(std::size_t count);

  // Takes the bytes in `set` from the lookahead on into `text` while it has
  // room: the rest of a token, for a message that quotes its first bytes.
  void AppendRun(const CharSet& set, ShortText& text);

  // From now on a byte 26 is a byte of the data like any other, as the
  // problem package format reads files; a stream whose data had ended at a
  // byte 26 goes on from it. Kept when the stream is opened again.
  void ReadByte26AsData();

  // Skips blanks; at the end of the data ends the run with the fault
  // ReadWord reports there. A token of any length follows, to be read with
  // Piece(Blanks.Complement()).
  void SkipToWord();

  // As ReadReal(token), for a token of any length: the same steps convert
  // it (a mantissa beyond some 4930 significant digits overflows them), and
  // `prefix` is set to its first 255 bytes, which the faults quote.
  Extended ReadLongReal(ShortText& prefix);

 private:
  friend class StreamAccess;  // the framework's own start-ups and reports

  // Why an input or answer file is not open after Open.
  enum class Absence : std::uint8_t { kNone, kMissing, kUnopenable };

  void SetAtEnd(bool at_end) {
    at_end_ = at_end;
    current_ = at_end ? EndMarker : kBlank;
  }

  // Opens the process's standard input (a file or a pipe) in place of a
  // named file; the name is a fixed text for messages. Its first byte is read
  // when it is first asked for, not here: in an interactive problem the
  // submission may be waiting for the check to write first.
  void OpenStandardInput(StreamRole role);

  // Opens a FIFO that another program writes (CMS's managers), waiting for
  // its writer; the first byte waits as for standard input.
  void OpenPipe(const char* path, StreamRole role);

  // Reads the first byte of a stream opened with it deferred; false when
  // there was none to read, or the data has ended.
  bool FetchDeferredFirstByte();

  // Ends the run with the checker error of a file that could not be opened.
  [[noreturn]] void ReportAbsence() const;

  // Moves the lookahead to the next byte of the file.
  void Advance() {
    if (next_ == end_ && !Refill()) {
      SetAtEnd(true);
      return;
    }
    const unsigned char byte = buffer_[next_];
    if (byte == EndMarker && !byte26_is_data_) {
      SetAtEnd(true);
      return;
    }
    current_ = byte;
    ++next_;
  }

  // Takes over a file opened for reading (the platform's handle): measures
  // it and fetches the first byte, or leaves that to the first operation
  // that needs it when `defer_first_byte`.
  void Attach(std::intptr_t file, bool defer_first_byte = false);

  // Skips blanks and takes the token after them into `token`; only blanks
  // left is the fault `unexpected_end` (a presentation error in the output).
  void ReadBlankSeparatedToken(const ShortText& unexpected_end, ShortText& token);

  // Reads the next part of the file into the buffer; false at the end of the
  // file. A failed read ends the run.
  bool Refill();

  // Skips the bytes in `set`, counting them in the buffer with
  // count_leading(bytes, size), which counts no byte 26 unless it is data.
  template <typename CountLeading>
  void SkipWhile(const CharSet& set, CountLeading count_leading);

  // ReadLongReal's steps: the end of the buffered bytes of a blank-separated
  // token from the lookahead on, and the token read and converted.
  std::size_t BufferedTokenEnd() const;
  bool IsTokenEnd(unsigned char byte) const;
  Extended ConvertLongReal(ShortText& prefix, bool& is_number);

  // The buffered token bytes from the lookahead on (bytes not in `after`),
  // appended to `token`: the token taking operations' step. More than 255 in
  // all is an error.
  void AppendTokenBytes(const CharSet& after, ShortText& token);

  ShortText name_;
  StreamRole role_ = RoleInput;
  // The next byte not yet taken, or EndMarker once the data has ended; a
  // stream never opened reads as an empty one. While the data lasts the
  // lookahead is the buffered byte before next_.
  unsigned char current_ = EndMarker;
  bool at_end_ = true;
  bool byte26_is_data_ = false;
  bool is_open_ = false;
  std::int64_t length_ = 0;
  // The platform's handle of the open file, kept as a plain integer so that
  // this header needs nothing of the platform layer.
  std::intptr_t file_ = -1;
  Absence absence_ = Absence::kNone;
  std::size_t next_ = 0;
  std::size_t end_ = 0;
  bool first_read_done_ = false;
  // The lookahead reads as the end until the first byte is fetched.
  bool first_byte_deferred_ = false;
  alignas(kBufferAlignment) unsigned char buffer_[kBufferSize];
};

extern CheckStream InputStream;
extern CheckStream OutputStream;
extern CheckStream AnswerStream;

}  // namespace realcheck
