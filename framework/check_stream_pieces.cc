// Reading tokens of any length in constant memory: pieces of a run of bytes
// straight from a stream's buffer, and a real number read through them.

#include "framework/byte_runs.h"
#include "framework/long_real_reading.h"
#include "framework/real_reading.h"
#include "framework/texts.h"
#include "realcheck/check_stream.h"

namespace realcheck {

namespace {

// One token at a time: the reader of a long real number is shared.
LongRealReader long_real_reader;

constexpr CharSet kTokenBytes = Blanks.Complement();

}  // namespace

StreamPiece CheckStream::Piece(const CharSet& set) {
  CharSet run = set;
  if (!byte26_is_data_) run.Remove(EndMarker);
  if (AtEnd() || !run.Contains(current_)) return StreamPiece{};
  // The lookahead is the buffered byte before next_.
  const std::size_t start = next_ - 1;
  const std::size_t stop = next_ + CountLeadingInRun(run, buffer_ + next_, end_ - next_);
  return StreamPiece{std::string_view(reinterpret_cast<const char*>(buffer_ + start), stop - start), stop < end_};
}

void CheckStream::TakePiece(std::size_t count) {
  if (count == 0 || AtEnd()) return;
  // Never past the buffered bytes, whatever the count.
  const std::size_t buffered = end_ - next_ + 1;
  next_ += (count < buffered ? count : buffered) - 1;
  Advance();
}

void CheckStream::AppendRun(const CharSet& set, ShortText& text) {
  while (!text.Full()) {
    const StreamPiece piece = Piece(set);
    if (piece.bytes.empty()) return;
    const std::size_t room = ShortText::kCapacity - text.Length();
    const std::size_t count = piece.bytes.size() < room ? piece.bytes.size() : room;
    text.Append(piece.bytes.substr(0, count));
    TakePiece(count);
  }
}

void CheckStream::ReadByte26AsData() {
  if (byte26_is_data_) return;
  byte26_is_data_ = true;
  // A stream that stopped at a byte 26 stopped before taking it: it is the
  // next buffered byte, and becomes the lookahead.
  if (is_open_ && AtEnd() && next_ < end_ && buffer_[next_] == EndMarker) {
    at_end_ = false;
    current_ = EndMarker;
    ++next_;
  }
}

void CheckStream::SkipToWord() {
  SkipBlanks();
  if (AtEnd()) StreamError(VerdictPresentationError, texts::kUnexpectedEndWord);
}

Extended CheckStream::ReadLongReal(ShortText& prefix) {
  SkipBlanks();
  if (AtEnd()) StreamError(VerdictPresentationError, texts::kUnexpectedEndReal);
  prefix.Clear();
  StreamPiece piece = Piece(kTokenBytes);
  ConvertedReal converted;
  if (piece.ends_run && piece.bytes.size() <= ShortText::kCapacity) {
    // The whole token is in the buffer: converted where it lies.
    prefix.Append(piece.bytes);
    converted = ConvertReal(ScanReal(piece.bytes));
    TakePiece(piece.bytes.size());
  } else {
    long_real_reader.Start();
    while (!piece.bytes.empty()) {
      long_real_reader.Feed(piece.bytes);
      prefix.Append(piece.bytes);
      TakePiece(piece.bytes.size());
      piece = Piece(kTokenBytes);
    }
    converted = long_real_reader.Finish();
  }
  if (!converted.is_number) StreamError(VerdictPresentationError, ShortText(texts::kInsteadOf) + prefix + texts::kRealExpected);
  return converted.value;
}

}  // namespace realcheck
