/*
 * Collects written bytes in a buffer and hands them to a channel opened on first use. Tokens,
 * integers and lines all go through Put, which calls Send when the buffer is full; Flush sends
 * earlier. A stream goes from unopened to open to closed, and writes after that are dropped
 * without a report. A failed send ends the run, unless Close allows the submission to be gone.
 */
#include "realcheck/write_stream.h"

#include "framework/protocol.h"
#include "framework/texts.h"
#include "platform/files.h"
#include "realcheck/check_text.h"
#include "realcheck/feedback.h"
#include "realcheck/verdict.h"

namespace realcheck {

// Both streams are defined here, with the writing they share; a program
// links the real numbers' writing (write_stream_real.cc) only when it writes
// one.
WriteStream InteractionStream(WriteTarget::kSubmission);
WriteStream NextPassStream(WriteTarget::kNextPass);

namespace {

constexpr char kBlankByte = ' ';
constexpr char kLineEndByte = '\n';

}  // namespace

void WriteStream::Open() {
  if (state_ != State::kUnopened) return;
  const WriteChannel channel = OpenWriteChannel(target_);
  file_ = channel.file;
  write_error_ = channel.write_error;
  state_ = State::kOpen;
}

void WriteStream::Separate() {
  if (!at_line_start_) Put(std::string_view(&kBlankByte, 1));
}

void WriteStream::Put(std::string_view bytes) {
  Open();
  if (state_ != State::kOpen || bytes.empty()) return;
  while (!bytes.empty()) {
    // A full buffer is sent only when more bytes follow, so there is room on each turn and size_
    // is at least 1 after the loop.
    if (size_ == kBufferSize) Send(false);
    const std::size_t room = kBufferSize - size_;
    const std::size_t taken = bytes.size() < room ? bytes.size() : room;
    for (std::size_t i = 0; i < taken; ++i) buffer_[size_ + i] = static_cast<unsigned char>(bytes[i]);
    size_ += taken;
    bytes.remove_prefix(taken);
  }
  at_line_start_ = buffer_[size_ - 1] == kLineEndByte;
}

void WriteStream::Send(bool reader_may_be_gone) {
  const WriteStatus status = WriteToStream(FileHandle{file_}, buffer_, size_);
  // Emptied before the status is looked at, so a report made below does not find the same bytes
  // waiting.
  size_ = 0;
  if (status == WriteStatus::kWritten) return;
  if (status == WriteStatus::kReaderGone && target_ == WriteTarget::kSubmission) {
    if (reader_may_be_gone) return;
    ReportVerdict(VerdictWrongAnswer, texts::kStoppedReading);
  }
  ReportVerdict(VerdictCheckerError, write_error_);
}

void WriteStream::Close(bool reader_may_be_gone) {
  if (state_ != State::kOpen) return;
  // Closed first, so that a fault reported from here finds nothing to send.
  state_ = State::kClosed;
  if (size_ > 0) Send(reader_may_be_gone);
  // The close comes first in the test, so it happens for both targets; its failure is ignored for
  // a submission.
  if (!CloseFile(FileHandle{file_}) && target_ != WriteTarget::kSubmission) {
    ReportVerdict(VerdictCheckerError, write_error_);
  }
}

void WriteStream::Discard() {
  if (state_ != State::kOpen) return;
  state_ = State::kClosed;
  size_ = 0;
  CloseFile(FileHandle{file_});
}

void WriteStream::WriteInteger(std::int64_t value) { WriteToken(DecimalText(value).View()); }

void WriteStream::WriteToken(std::string_view token) {
  Open();
  if (token.empty()) return;
  // The blank goes before a token, so none trails: from a line's start, 5, 7 and EndLine give "5
  // 7" and the line end.
  Separate();
  Put(token);
}

void WriteStream::WriteLine(std::string_view text) {
  WriteToken(text);
  EndLine();
}

void WriteStream::EndLine() { Put(std::string_view(&kLineEndByte, 1)); }

void WriteStream::Write(std::string_view bytes) { Put(bytes); }

void ReportNoWriteChannel(WriteTarget target) {
  ReportVerdict(VerdictCheckerError, target == WriteTarget::kSubmission ? texts::kNoInteraction : texts::kNoNextPass);
}

void WriteStream::Flush() {
  Open();
  if (state_ == State::kOpen && size_ > 0) Send(false);
}

}  // namespace realcheck
