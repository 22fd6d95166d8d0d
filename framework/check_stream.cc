#include "realcheck/check_stream.h"

#include "framework/byte_runs.h"
#include "framework/cp866.h"
#include "framework/integer_reading.h"
#include "framework/real_reading.h"
#include "framework/report_files.h"
#include "framework/texts.h"
#include "framework/write_stream_access.h"
#include "platform/blank_scan.h"
#include "platform/files.h"

namespace realcheck {

CheckStream InputStream;
CheckStream OutputStream;
CheckStream AnswerStream;

namespace {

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
  Attach(file.value, true);
}

void CheckStream::OpenPipe(const char* path, StreamRole role) {
  Close();
  name_ = NameToCp866(path);
  role_ = role;
  absence_ = Absence::kNone;
  FileHandle file;
  if (OpenPipeForReading(path, file) != OpenOutcome::kOpened) {
    ReportVerdict(VerdictCheckerError, ShortText(texts::kCannotOpenFile) + name_);
  }
  Attach(file.value, true);
}

bool CheckStream::FetchDeferredFirstByte() {
  if (!first_byte_deferred_) return false;
  first_byte_deferred_ = false;
  SetAtEnd(false);
  NextChar();
  return !at_end_;
}

void CheckStream::Attach(std::intptr_t handle, bool defer_first_byte) {
  FileHandle file{handle};
  file_ = file.value;
  is_open_ = true;
  // Nothing of a file read before is left in the buffer.
  next_ = 0;
  end_ = 0;
  first_read_done_ = false;
  length_ = MeasureFileLength(file, name_, role_);
  first_byte_deferred_ = defer_first_byte;
  SetAtEnd(defer_first_byte);
  if (!defer_first_byte) NextChar();
}

void CheckStream::Close() {
  // Once only: the descriptor may since have been given to another file.
  if (is_open_) CloseFile(FileHandle{file_});
  is_open_ = false;
  first_byte_deferred_ = false;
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
  // The submission may be waiting for what the check has written to it.
  if (role_ == RoleOutput) SendInteractionBeforeReading();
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
  // The lookahead is in the set. A short run (the blank between two tokens,
  // a line end) is the common case: plain code takes it, and only a longer
  // one starts the scan.
  const std::size_t plain_end = end_ - next_ > kPlainRun ? next_ + kPlainRun : end_;
  while (next_ < plain_end && set.Contains(buffer_[next_])) ++next_;
  if (next_ < plain_end) {
    Advance();
    return;
  }
  // Then the buffered bytes in the set directly, and the first byte outside
  // it becomes the new lookahead.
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
  if (!byte26_is_data_) passed.Remove(EndMarker);
  SkipWhile(passed, [&passed](const unsigned char* bytes, std::size_t size) {
    return CountLeadingInRun(passed, bytes, size);
  });
}

void CheckStream::SkipBlanks() {
  // A lookahead above blank (a token's first byte) has nothing to skip, and
  // one blank before such a byte (a line end) only that.
  if (current_ > kBlank) return;
  if (!AtEnd() && Blanks.Contains(current_) && next_ < end_ && buffer_[next_] > kBlank) {
    Advance();
    return;
  }
  // The blanks after an answer may fill a whole huge file: the platform has a
  // fast scan for them. Byte 26 is no blank, so it stops the scan.
  SkipWhile(Blanks, CountLeadingBlankBytes);
}

void CheckStream::AppendTokenBytes(const CharSet& after, ShortText& token) {
  CharSet run = after.Complement();
  if (!byte26_is_data_) run.Remove(EndMarker);
  while (!AtEnd() && run.Contains(current_)) {
    // The lookahead and the token bytes buffered after it, taken at once.
    const std::size_t start = next_ - 1;
    const std::size_t stop = next_ + CountLeadingInRun(run, buffer_ + next_, end_ - next_);
    const std::size_t count = stop - start;
    if (count > ShortText::kCapacity - token.Length()) StreamError(VerdictPresentationError, texts::kTokenTooLong);
    token.AppendQuoted(std::string_view(reinterpret_cast<const char*>(buffer_ + start), count));
    next_ = stop;
    Advance();
  }
}

ShortText CheckStream::ReadToken(const CharSet& before, const CharSet& after) {
  Skip(before);
  ShortText token;
  AppendTokenBytes(after, token);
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

void CheckStream::ReadBlankSeparatedToken(const ShortText& unexpected_end, ShortText& token) {
  // A file that could not be opened ends as an empty one does, by the unexpected end.
  if (absence_ != Absence::kNone) StreamError(VerdictPresentationError, unexpected_end);
  SkipBlanks();
  if (AtEnd()) StreamError(VerdictPresentationError, unexpected_end);
  token.Clear();
  AppendTokenBytes(Blanks, token);
}

Extended CheckStream::ReadReal(ShortText& token) {
  ReadBlankSeparatedToken(texts::kUnexpectedEndReal, token);
  const ConvertedReal converted = ConvertRealToken(token.View());
  if (!converted.is_number) StreamError(VerdictPresentationError, InsteadOfMessage(token, texts::kRealExpected));
  return converted.value;
}

std::int64_t CheckStream::ReadInteger() {
  ShortText token;
  ReadBlankSeparatedToken(texts::kUnexpectedEndInteger, token);
  std::int64_t value = 0;
  if (!ParseInteger(token.View(), value)) {
    StreamError(VerdictPresentationError, InsteadOfMessage(token, texts::kIntegerExpected));
  }
  return value;
}

ShortText CheckStream::ReadWord() {
  ShortText token;
  ReadBlankSeparatedToken(texts::kUnexpectedEndWord, token);
  return token;
}

}  // namespace realcheck
