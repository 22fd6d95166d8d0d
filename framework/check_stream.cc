#include "framework/check_stream.h"

#include "framework/cp866.h"
#include "framework/texts.h"

CheckStream InputStream;
CheckStream OutputStream;
CheckStream AnswerStream;

namespace {

// Counts the blanks at the start of `bytes`. Whole blocks are tested with a
// branch-free expression the compiler turns into vector code, since skipping
// the blanks after an answer may cover a whole huge file.
std::size_t CountLeadingBlanks(const unsigned char* bytes, std::size_t size) {
  constexpr std::size_t kBlock = 64;
  std::size_t count = 0;
  while (size - count >= kBlock) {
    unsigned char non_blank = 0;
    for (std::size_t i = 0; i < kBlock; ++i) {
      const unsigned char byte = bytes[count + i];
      non_blank |= static_cast<unsigned char>((byte != kBlank) & (byte != kTab) & (byte != kLineFeed) &
                                              (byte != kCarriageReturn));
    }
    if (non_blank != 0) break;
    count += kBlock;
  }
  while (count < size && Blanks.Contains(bytes[count])) ++count;
  return count;
}

// Counts the bytes at the start of `bytes` that are in `set`.
std::size_t CountLeading(const CharSet& set, const unsigned char* bytes, std::size_t size) {
  if (set == Blanks) return CountLeadingBlanks(bytes, size);
  std::size_t count = 0;
  while (count < size && set.Contains(bytes[count])) ++count;
  return count;
}

}  // namespace

void CheckStream::Open(const char* path, StreamRole role) {
  Name = NameToCp866(path);
  Role = role;
  if (OpenFileForReading(path, file_)) {
    IsOpen = true;
    Length = MeasureFileLength(path, Name);
    SetAtEnd(false);
    NextChar();
    return;
  }
  IsOpen = false;
  Length = 0;
  if (Role == RoleOutput) StreamError(VerdictPresentationError, ShortText(texts::kMissingFile) + Name);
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

std::int64_t MeasureFileLength(const char* path, const ShortText& name) {
  FileHandle file;
  if (!OpenExistingFileForReadWrite(path, file)) {
    ReportVerdict(VerdictCheckerError, ShortText(texts::kCannotOpenFile) + name);
  }
  const std::int64_t length = FileSize(file);
  CloseFile(file);
  return length;
}
