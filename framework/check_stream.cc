#include "framework/check_stream.h"

#include "framework/cp866.h"
#include "framework/texts.h"
#include "platform/blank_scan.h"

CheckStream InputStream;
CheckStream OutputStream;
CheckStream AnswerStream;

namespace {

// Counts the bytes at the start of `bytes` that are in `set`.
std::size_t CountLeading(const CharSet& set, const unsigned char* bytes, std::size_t size) {
  // The blanks after an answer may fill a whole huge file: the platform has a
  // fast scan for exactly this set.
  if (set == Blanks) return CountLeadingBlankBytes(bytes, size);
  std::size_t count = 0;
  while (count < size && set.Contains(bytes[count])) ++count;
  return count;
}

}  // namespace

void CheckStream::Open(const char* path, StreamRole role) {
  Name = NameToCp866(path);
  Role = role;
  const OpenOutcome outcome = OpenFileForReading(path, file_);
  if (outcome == OpenOutcome::kOpened) {
    IsOpen = true;
    Length = MeasureFileLength(file_, Name);
    SetAtEnd(false);
    NextChar();
    return;
  }
  IsOpen = false;
  Length = 0;
  if (Role == RoleOutput) {
    // Only an output that is not there is the contestant's fault; one that is
    // there but cannot be opened (no access, no descriptors left) is the
    // judge's.
    if (outcome != OpenOutcome::kMissing) ReportVerdict(VerdictCheckerError, ShortText(texts::kCannotOpenFile) + Name);
    StreamError(VerdictPresentationError, ShortText(texts::kMissingFile) + Name);
  }
  SetAtEnd(true);
}

void CheckStream::Close() {
  if (IsOpen) CloseFile(file_);
  IsOpen = false;
}

unsigned char CheckStream::CurrentChar() {
  if (AtEnd() && !AllowReadPastEnd) StreamError(VerdictCheckerError, texts::kReadPastEnd);
  return Current;
}

unsigned char CheckStream::NextChar() {
  const unsigned char taken = CurrentChar();
  // Nothing after the end of the data is ever read, not even when reading past it is allowed.
  if (IsOpen && !AtEnd()) Advance();
  return taken;
}

bool CheckStream::Refill() {
  const std::size_t size = first_read_done_ ? kBufferSize : kFirstReadSize;
  first_read_done_ = true;
  const std::ptrdiff_t count = ReadFromFile(file_, buffer_, size);
  if (count < 0) StreamError(VerdictCheckerError, texts::kReadError);
  next_ = 0;
  end_ = static_cast<std::size_t>(count);
  return count > 0;
}

void CheckStream::StreamError(Verdict code, const ShortText& message) {
  if (Role == RoleOutput) ReportVerdict(code, message);
  ReportVerdict(VerdictCheckerError, message + texts::kNameSuffixOpen + Name + texts::kNameSuffixClose);
}

void CheckStream::Skip(const CharSet& set) {
  if (AtEnd() || !set.Contains(Current)) return;
  // The lookahead is in the set: pass over the buffered bytes in the set
  // directly, then take the first byte outside it as the new lookahead. A
  // byte 26 always stops the scan, since it ends the data.
  CharSet passed = set;
  passed.Remove(EndMarker);
  for (;;) {
    next_ += CountLeading(passed, buffer_ + next_, end_ - next_);
    if (next_ < end_) break;
    if (!Refill()) {
      SetAtEnd(true);
      return;
    }
  }
  Advance();
}

ShortText CheckStream::ReadToken(const CharSet& before, const CharSet& after) {
  Skip(before);
  ShortText token;
  std::size_t count = 0;
  while (!AtEnd() && !after.Contains(Current)) {
    if (++count > ShortText::kCapacity) StreamError(VerdictPresentationError, texts::kTokenTooLong);
    token.AppendByte(NextChar());
  }
  return token;
}

bool CheckStream::SeekEnd() {
  Skip(Blanks);
  return AtEnd();
}

std::int64_t MeasureFileLength(FileHandle& file, const ShortText& name) {
  std::int64_t length = 0;
  if (!MeasureOpenFile(file, length)) ReportVerdict(VerdictCheckerError, ShortText(texts::kCannotOpenFile) + name);
  return length;
}
