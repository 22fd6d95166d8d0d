#include "framework/protocols/validator/feedback_files.h"

#include <cstddef>

#include "framework/cp866.h"
#include "framework/message_text.h"
#include "framework/protocols/validator/feedback_directory.h"
#include "framework/report_files.h"
#include "framework/texts.h"
#include "framework/write_stream_access.h"
#include "platform/files.h"
#include "realcheck/feedback.h"
#include "realcheck/verdict.h"

namespace realcheck {

namespace {

constexpr char kLineEnd = '\n';

// A feedback file that texts are added to, through a fixed buffer.
class AppendedFile {
 public:
  explicit constexpr AppendedFile(const char* name) : name_(name) {}

  bool Append(const ShortText& text) {
    if (!Open()) return false;
    if (size_ + kMostPerText > kCapacity && !Send()) return false;
    size_ += MessageTextToUtf8(text, MessageStyle{}, bytes_ + size_);
    return true;
  }

  bool EndLine() {
    if (!Open()) return false;
    if (size_ == kCapacity && !Send()) return false;
    bytes_[size_++] = kLineEnd;
    return true;
  }

  // Sends what waits and closes the file, in one write with the signals
  // held off: a kill leaves the file without these bytes or with all of them.
  bool Close() {
    if (state_ != State::kOpen) return state_ != State::kFailed;
    const bool closed = AppendToReportFile(file_, reinterpret_cast<const unsigned char*>(bytes_), size_, true);
    size_ = 0;
    state_ = closed ? State::kClosed : State::kFailed;
    return closed;
  }

 private:
  enum class State : unsigned char { kUnopened, kOpen, kClosed, kFailed };
  static constexpr std::size_t kMostPerText = ShortText::kCapacity * kMaxMessageUtf8PerByte;
  // Room for two texts at their longest: the validator runs in 1 MiB of
  // address space, and a log of short lines still goes out in few writes.
  static constexpr std::size_t kCapacity = 2 * kMostPerText;

  // Nothing is written before the feedback directory is known: the file's
  // path would name the working directory.
  bool Open() {
    if (state_ == State::kUnopened && !HasFeedbackDirectory()) state_ = State::kFailed;
    if (state_ == State::kUnopened) {
      state_ = OpenReportFileForAppending(FeedbackFilePath(name_), file_) ? State::kOpen : State::kFailed;
    }
    return state_ == State::kOpen;
  }

  bool Send() {
    const bool sent = AppendToReportFile(file_, reinterpret_cast<const unsigned char*>(bytes_), size_, false);
    size_ = 0;
    if (!sent) state_ = State::kFailed;
    return sent;
  }

  const char* name_;
  State state_ = State::kUnopened;
  FileHandle file_;
  std::size_t size_ = 0;
  char bytes_[kCapacity] = {};
};

AppendedFile judge_message(kJudgeMessageFile);

bool next_pass_made = false;

}  // namespace

bool AppendToJudgeMessage(const ShortText& text) { return judge_message.Append(text); }

bool EndJudgeMessageLine() { return judge_message.EndLine(); }

bool CloseJudgeMessage() { return judge_message.Close(); }

bool AppendTeamMessage(const ShortText& message) {
  AppendedFile team_message(kTeamMessageFile);
  return team_message.Append(message) && team_message.EndLine() && team_message.Close();
}

const char* NextPassPath() { return FeedbackFilePath(kNextPassFile); }

WriteChannel OpenNextPassFile() {
  const ShortText error = ShortText(texts::kCannotWriteFeedback) + NameToCp866(NextPassPath());
  FileHandle file;
  if (!HasFeedbackDirectory() || !OpenEmptyReportFile(NextPassPath(), file)) ReportVerdict(VerdictCheckerError, error);
  next_pass_made = true;
  return WriteChannel{file.value, error};
}

void KeepNextPass() { WriteStreamAccess::Close(NextPassStream, false); }

bool DiscardNextPass() {
  if (!next_pass_made) return true;
  next_pass_made = false;
  WriteStreamAccess::Discard(NextPassStream);
  return RemoveFile(NextPassPath());
}

void DeliverJudgeMessageLine(const ShortText& line) {
  if (!AppendToJudgeMessage(line) || !EndJudgeMessageLine()) {
    ReportVerdict(VerdictCheckerError, ShortText(texts::kCannotWriteFeedback) + NameToCp866(FeedbackFilePath(kJudgeMessageFile)));
  }
}

}  // namespace realcheck
