#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "realcheck/extended.h"
#include "realcheck/short_text.h"

namespace realcheck {

// Where a WriteStream's bytes go. The linked protocol opens it at the stream's
// first write; a protocol that has no such place ends the run there with a
// checker error.
enum class WriteTarget : std::uint8_t {
  kSubmission,  // the submission's input in an interactive problem (InteractionStream)
  kNextPass,    // the input of a multi-pass problem's next pass (NextPassStream, realcheck/feedback.h)
};

// A stream the check writes, in tokens and lines: each value written is one
// token, separated from the one before it on its line by one blank; EndLine
// ends the line with a line feed. The bytes wait in the stream's buffer until
// it is full or Flush sends them; InteractionStream also sends them before
// every read from the submission (OutputStream), so a query is never held
// back while the check waits for its reply.
//
// A fault ends the run: a write to the submission that meets a closed pipe is
// a wrong answer ("Решение перестало читать входные данные"), any other
// failed write, and a value that cannot be written, a checker error.
class WriteStream {
 public:
  // A query and its line go out in one write; a large input for the next
  // pass in writes of this size. Small, since every program holds two and
  // the shipped checks run in 1 MiB of address space.
  static constexpr std::size_t kBufferSize = 4096;
  // The most digits after the point WriteReal writes.
  static constexpr int kMaxDecimals = 30;

  explicit constexpr WriteStream(WriteTarget target) : target_(target) {}
  WriteStream(const WriteStream&) = delete;
  WriteStream& operator=(const WriteStream&) = delete;

  // A signed integer in decimal.
  void WriteInteger(std::int64_t value);

  // A real number with `decimals` digits after the point (no point for 0),
  // from 0 to kMaxDecimals: the value's exact decimal digits rounded once to
  // the nearest, ties to even, and no sign when that is zero. An infinity or
  // a NaN is a checker error ("Вывод значения, не являющегося числом").
  void WriteReal(const Extended& value, int decimals);
  void WriteReal(double value, int decimals);

  // A token: its bytes as they are.
  void WriteToken(std::string_view token);

  // `text` as the line's last token, then the line's end: WriteLine("=")
  // writes "=\n" on a fresh line.
  void WriteLine(std::string_view text);

  // Ends the line.
  void EndLine();

  // Bytes as they are, with no blank before them.
  void Write(std::string_view bytes);

  // Sends what waits in the buffer; on a stream not yet written this opens
  // its target (an empty next pass's input).
  void Flush();

 private:
  friend class WriteStreamAccess;  // the framework's reports

  enum class State : std::uint8_t { kUnopened, kOpen, kClosed };

  void Open();
  void Separate();
  void Put(std::string_view bytes);
  // Sends the buffer; a submission that has stopped reading is its wrong
  // answer unless `reader_may_be_gone`.
  void Send(bool reader_may_be_gone);
  // Sends the rest and closes the target, or drops it; see WriteStreamAccess.
  void Close(bool reader_may_be_gone);
  void Discard();

  WriteTarget target_;
  State state_ = State::kUnopened;
  bool at_line_start_ = true;
  // The platform's handle of the target, kept as a plain integer so that
  // this header needs nothing of the platform layer, and the checker error
  // its failed write is.
  std::intptr_t file_ = -1;
  ShortText write_error_;
  std::size_t size_ = 0;
  unsigned char buffer_[kBufferSize];
};

// The submission's input in an interactive problem: what the check writes
// here the submission reads (the output validator's standard output).
extern WriteStream InteractionStream;

}  // namespace realcheck
