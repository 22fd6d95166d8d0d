#include "realcheck/check_stream.h"

#include "framework/cp866.h"
#include "framework/integer_reading.h"
#include "framework/real_reading.h"
#include "framework/report_files.h"
#include "framework/texts.h"
#include "platform/blank_scan.h"
#include "platform/files.h"

namespace realcheck {

CheckStream InputStream;
CheckStream OutputStream;
CheckStream AnswerStream;

namespace {

// Counts the bytes at the start of `bytes` that are in `set`.
std::size_t CountLeadingInSet(const CharSet& set, const unsigned char* bytes, std::size_t size) {
  std::size_t count = 0;
  while (count < size && set.Contains(bytes[count])) ++count;
  return count;
}

// The message for a token that is not what was asked for; the join is cut at
// 255 characters, which can drop the closing quote.
ShortText InsteadOfMessage(const ShortText& token, const ShortText& expected) {
  return ShortText(texts::kInsteadOf) + token + expected;
}

// The size in bytes of a file open for reading; the file it is becomes one
// of the checked files. A file that cannot be read as data (a directory, or
// on Windows a file that another process still writes) is the checker error
// that names it, in every role.
std::int64_t MeasureFileLength(FileHandle& file, const ShortText& name, StreamRole role) {
  std::int64_t length = 0;
  FileIdentity identity;
  if (!MeasureOpenFile(file, length, identity)) {
    ReportVerdict(VerdictCheckerError, ShortText(texts::kCannotOpenFile) + name);
  }
  SetCheckedFileOpened(role, identity);
  return length;
}

}  // namespace

void CheckStream::Open(const char* path, StreamRole role) {
  Close();
  name_ = NameToCp866(path);
  role_ = role;
  absence_ = Absence::kNone;
  FileHandle file;
  const OpenOutcome outcome = OpenFileForReading(path, file);
  if (outcome == OpenOutcome::kOpened) {
    Attach(file.value);
    return;
  }
  length_ = 0;
  if (role_ == RoleOutput) {
    // Only an output that is not there is the contestant's fault; one that is
    // there but cannot be opened (no access, no descriptors left) is the
    // judge's.
    if (outcome != OpenOutcome::kMissing) ReportVerdict(VerdictCheckerError, ShortText(texts::kCannotOpenFile) + name_);
    StreamError(VerdictPresentationError, ShortText(texts::kMissingFile) + name_);
  }
  absence_ = outcome == OpenOutcome::kMissing ? Absence::kMissing : Absence::kUnopenable;
  SetAtEnd(true);
}

void CheckStream::ReportAbsence() const {
  const ShortText& reason = absence_ == Absence::kMissing ? texts::kMissingFile : texts::kCannotOpenFile;
  ReportVerdict(VerdictCheckerError, reason + name_);
}

void CheckStream::OpenStandardInput(StreamRole role) {
  Close();
  name_ = texts::kStandardInputName;
  role_ = role;
  absence_ = Absence::kNone;
  FileHandle file;
  if (!realcheck::OpenStandardInput(file)) ReportVerdict(VerdictCheckerError, ShortText(texts::kCannotOpenFile) + name_);
  Attach(file.value);
}

void CheckStream::Attach(std::intptr_t handle) {
  FileHandle file{handle};
  file_ = file.value;
  is_open_ = true;
  // Nothing of a file read before is left in the buffer.
  next_ = 0;
  end_ = 0;
  first_read_done_ = false;
  length_ = MeasureFileLength(file, name_, role_);
  SetAtEnd(false);
  NextChar();
}

void CheckStream::Close() {
  // Once only: the descriptor may since have been given to another file.
  if (is_open_) CloseFile(FileHandle{file_});
  is_open_ = false;
  SetAtEnd(true);
}

unsigned char CheckStream::CurrentChar() {
  if (AtEnd()) StreamError(VerdictCheckerError, texts::kReadPastEnd);
  return current_;
}

unsigned char CheckStream::NextChar() {
  const unsigned char taken = CurrentChar();
  Advance();
  return taken;
}

bool CheckStream::Refill() {
  const std::size_t size = first_read_done_ ? kBufferSize : kFirstReadSize;
  first_read_done_ = true;
  const std::ptrdiff_t count = ReadFromFile(FileHandle{file_}, buffer_, size);
  if (count < 0) StreamError(VerdictCheckerError, texts::kReadError);
  next_ = 0;
  end_ = static_cast<std::size_t>(count);
  return count > 0;
}

void CheckStream::StreamError(Verdict code, const ShortText& message) {
  if (role_ == RoleOutput) ReportVerdict(code, message);
  ReportVerdict(VerdictCheckerError, message + texts::kNameSuffixOpen + name_ + texts::kNameSuffixClose);
}

template <typename CountLeading>
void CheckStream::SkipWhile(const CharSet& set, CountLeading count_leading) {
  if (AtEnd() || !set.Contains(current_)) return;
  // The lookahead is in the set: pass over the buffered bytes in the set
  // directly, then take the first byte outside it as the new lookahead.
  for (;;) {
    next_ += count_leading(buffer_ + next_, end_ - next_);
    if (next_ < end_) break;
    if (!Refill()) {
      SetAtEnd(true);
      return;
    }
  }
  Advance();
}

void CheckStream::Skip(const CharSet& set) {
  // A byte 26 always stops the scan, since it ends the data.
  CharSet passed = set;
  passed.Remove(EndMarker);
  SkipWhile(set, [&passed](const unsigned char* bytes, std::size_t size) {
    return CountLeadingInSet(passed, bytes, size);
  });
}

void CheckStream::SkipBlanks() {
  // The blanks after an answer may fill a whole huge file: the platform has a
  // fast scan for them. Byte 26 is no blank, so it stops the scan.
  SkipWhile(Blanks, CountLeadingBlankBytes);
}

ShortText CheckStream::ReadToken(const CharSet& before, const CharSet& after) {
  Skip(before);
  ShortText token;
  std::size_t count = 0;
  while (!AtEnd() && !after.Contains(current_)) {
    if (++count > ShortText::kCapacity) StreamError(VerdictPresentationError, texts::kTokenTooLong);
    token.AppendByte(NextChar());
  }
  return token;
}

bool CheckStream::SeekEnd() {
  SkipBlanks();
  return AtEnd();
}

Extended CheckStream::ReadReal() {
  ShortText token;
  return ReadReal(token);
}

ShortText CheckStream::ReadBlankSeparatedToken(const ShortText& unexpected_end) {
  // A file that could not be opened ends as an empty one does, by the unexpected end.
  if (absence_ != Absence::kNone) StreamError(VerdictPresentationError, unexpected_end);
  SkipBlanks();
  if (AtEnd()) StreamError(VerdictPresentationError, unexpected_end);
  return ReadToken(CharSet{}, Blanks);
}

Extended CheckStream::ReadReal(ShortText& token) {
  token = ReadBlankSeparatedToken(texts::kUnexpectedEndReal);
  const ConvertedReal converted = ConvertReal(ScanReal(token.View()));
  if (!converted.is_number) StreamError(VerdictPresentationError, InsteadOfMessage(token, texts::kRealExpected));
  return converted.value;
}

std::int64_t CheckStream::ReadInteger() {
  const ShortText token = ReadBlankSeparatedToken(texts::kUnexpectedEndInteger);
  std::int64_t value = 0;
  if (!ParseInteger(token.View(), value)) {
    StreamError(VerdictPresentationError, InsteadOfMessage(token, texts::kIntegerExpected));
  }
  return value;
}

ShortText CheckStream::ReadWord() { return ReadBlankSeparatedToken(texts::kUnexpectedEndWord); }

}  // namespace realcheck
