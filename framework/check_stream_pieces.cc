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
// The bytes at or below blank that belong to a blank-separated token: all but
// the blanks and byte 26.
constexpr CharSet kLowTokenBytes = [] {
  CharSet set = kTokenBytes;
  set.Remove(EndMarker);
  return set;
}();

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
    text.AppendQuoted(piece.bytes.substr(0, count));
    TakePiece(count);
  }
}

void CheckStream::ReadByte26AsData() {
  if (byte26_is_data_) return;
  byte26_is_data_ = true;
  // A stream that stopped at a byte 26 stopped before taking it: it is the
  // next buffered byte, and becomes the lookahead.
  if (is_open_ && at_end_ && next_ < end_ && buffer_[next_] == EndMarker) {
    at_end_ = false;
    current_ = EndMarker;
    ++next_;
  }
}

void CheckStream::SkipToWord() {
  // A file that could not be opened ends as an empty one does, by the unexpected end.
  if (absence_ != Absence::kNone) StreamError(VerdictPresentationError, texts::kUnexpectedEndWord);
  SkipBlanks();
  if (AtEnd()) StreamError(VerdictPresentationError, texts::kUnexpectedEndWord);
}

// A blank, or a byte 26 where it ends the data, ends a blank-separated token.
bool CheckStream::IsTokenEnd(unsigned char byte) const {
  return Blanks.Contains(byte) || (byte == EndMarker && !byte26_is_data_);
}

// The token's bytes buffered from the lookahead on; most are above blank.
std::size_t CheckStream::BufferedTokenEnd() const {
  return next_ + CountLeadingTokenBytes(kLowTokenBytes, buffer_ + next_, end_ - next_);
}

Extended CheckStream::ConvertLongReal(ShortText& prefix, bool& is_number) {
  const std::size_t start = next_ - 1;
  // Most tokens are plain numbers that a blank ends: read where they lie.
  const std::string_view buffered(reinterpret_cast<const char*>(buffer_ + start), end_ - start);
  std::size_t length = 0;
  Extended value;
  if (ConvertPlainRealPrefix(buffered, length, value, is_number) && length < buffered.size() &&
      length <= ShortText::kCapacity && IsTokenEnd(buffer_[start + length])) {
    prefix.AppendQuoted(buffered.substr(0, length));
    next_ = start + length;
    Advance();
    return value;
  }
  ConvertedReal converted;
  const std::size_t stop = BufferedTokenEnd();
  if (stop < end_ && stop - start <= ShortText::kCapacity && !byte26_is_data_) {
    // The whole token is in the buffer: converted where it lies.
    const std::string_view token(reinterpret_cast<const char*>(buffer_ + start), stop - start);
    prefix.AppendQuoted(token);
    next_ = stop;
    Advance();
    converted = ConvertRealToken(token);
  } else {
    long_real_reader.Start();
    for (StreamPiece piece = Piece(kTokenBytes); !piece.bytes.empty(); piece = Piece(kTokenBytes)) {
      long_real_reader.Feed(piece.bytes);
      prefix.AppendQuoted(piece.bytes);
      TakePiece(piece.bytes.size());
    }
    converted = long_real_reader.Finish();
  }
  is_number = converted.is_number;
  return converted.value;
}

Extended CheckStream::ReadLongReal(ShortText& prefix) {
  if (absence_ != Absence::kNone) StreamError(VerdictPresentationError, texts::kUnexpectedEndReal);
  SkipBlanks();
  if (AtEnd()) StreamError(VerdictPresentationError, texts::kUnexpectedEndReal);
  prefix.Clear();
  // The value and whether it is a number apart, so that the value stays in
  // registers: a copy through memory is read back wider than it was written,
  // which the processor cannot forward from its stores.
  bool is_number = false;
  const Extended value = ConvertLongReal(prefix, is_number);
  if (!is_number) StreamError(VerdictPresentationError, ShortText(texts::kInsteadOf) + prefix + texts::kRealExpected);
  return value;
}

}  // namespace realcheck
