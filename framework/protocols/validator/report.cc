// The output validator protocol's delivery: the verdict as the exit status
// (42 accepted, 43 rejected), the judges' message in judgemessage.txt and a
// partial score in score.txt in the feedback directory. A checker error is
// also reported on standard error as the console report shows it, and exits
// with status 5. teammessage.txt is never written: a comment may quote the
// jury's answer.

#include <cstddef>
#include <string_view>

#include "framework/console_text.h"
#include "framework/cp866.h"
#include "framework/protocol.h"
#include "framework/protocols/validator/feedback_directory.h"
#include "framework/report_files.h"
#include "framework/texts.h"
#include "platform/exit.h"
#include "realcheck/char_set.h"
#include "realcheck/check_text.h"

namespace realcheck {

namespace {

constexpr unsigned char kAcceptedStatus = 42;
constexpr unsigned char kRejectedStatus = 43;

// The description, ": " and the comment, then LF, in UTF-8.
class JudgeMessage {
 public:
  explicit JudgeMessage(const DecidedReport& report) {
    Append(report.description.View());
    if (!report.comment.Empty()) {
      Append(texts::kFeedbackSeparator.View());
      Append(report.comment.View());
    }
    bytes_[size_++] = static_cast<char>(kLineFeed);
  }
  const unsigned char* Bytes() const { return reinterpret_cast<const unsigned char*>(bytes_); }
  std::size_t Size() const { return size_; }

 private:
  static constexpr std::size_t kCapacity =
      (2 * ShortText::kCapacity + texts::kFeedbackSeparator.Length()) * kMaxConsoleUtf8Length + 1;

  void Append(std::string_view cp866) { size_ += ConsoleTextToUtf8(cp866, bytes_ + size_); }

  char bytes_[kCapacity];
  std::size_t size_ = 0;
};

// Makes `bytes` the whole contents of `file` in the feedback directory; never
// through a symbolic link, and never over a checked file: the input, the
// answer, or the output on standard input (see WriteReportFile).
bool WriteFeedbackFile(const char* file, const unsigned char* bytes, std::size_t size) {
  return WriteReportFile(FeedbackFilePath(file), ReportFileKind::kFeedbackFile, bytes, size);
}

bool WriteJudgeMessage(const DecidedReport& report) {
  const JudgeMessage message(report);
  return WriteFeedbackFile(kJudgeMessageFile, message.Bytes(), message.Size());
}

// A partial verdict's score: its code less VerdictPartialBase, in signed
// decimal with LF. The base code itself has no score, and no file.
bool WriteScore(const DecidedReport& report) {
  if (report.code == VerdictPartialBase) return true;
  const ShortText score = DecimalText(report.code - VerdictPartialBase) + "\n";
  return WriteFeedbackFile(kScoreFile, reinterpret_cast<const unsigned char*>(score.View().data()), score.Length());
}

DecidedReport CannotWriteFeedback(const char* file) {
  return CheckerErrorReport(ShortText(texts::kCannotWriteFeedback) + NameToCp866(FeedbackFilePath(file)));
}

[[noreturn]] void EndWithConsoleReport(const DecidedReport& report) {
  ShowConsoleReport(report);
  EndProcess(kCheckerErrorExitStatus);
}

// The judges see the message of a checker error in the feedback directory
// when it can be written; standard error always has the console report.
[[noreturn]] void EndWithCheckerError(const DecidedReport& report) {
  if (HasFeedbackDirectory() && !WriteJudgeMessage(report)) EndWithConsoleReport(CannotWriteFeedback(kJudgeMessageFile));
  EndWithConsoleReport(report);
}

}  // namespace

void DeliverReport(const DecidedReport& report) {
  if (report.code == VerdictCheckerError) EndWithCheckerError(report);
  if (report.code == VerdictOk) EndProcess(kAcceptedStatus);
  // Once the judge message is there, a failure of score.txt replaces it with
  // the checker error; a failure of the judge message itself can only go to
  // standard error.
  if (!WriteJudgeMessage(report)) EndWithConsoleReport(CannotWriteFeedback(kJudgeMessageFile));
  if (IsPartial(report.code) && !WriteScore(report)) EndWithCheckerError(CannotWriteFeedback(kScoreFile));
  // The streams were only read from, so closing them would change nothing
  // the judge can see; the exit closes them.
  EndProcess(IsPartial(report.code) ? kAcceptedStatus : kRejectedStatus);
}

}  // namespace realcheck
