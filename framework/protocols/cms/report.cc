// CMS's delivery: the outcome, a number from 0.0 to 1.0 that multiplies the
// test's score, as the first line of standard output; the contestant's
// message as the first line of standard error, one of CMS's own translated
// texts; then the description and the comment for the administrators on an
// "ADMIN_MESSAGE:" line. A checker error is the console report on standard
// error with exit status 5 and nothing on standard output: CMS takes any
// status but 0 for a failure of the checker.

#include <cstddef>
#include <string_view>

#include "framework/console_text.h"
#include "framework/message_text.h"
#include "framework/protocol.h"
#include "framework/texts.h"
#include "platform/console.h"
#include "platform/exit.h"
#include "platform/files.h"

namespace realcheck {

namespace {

constexpr unsigned char kVerdictExitStatus = 0;
constexpr int kFullScorePercent = 100;

struct Outcome {
  std::string_view contestant_message;
  ShortText fraction;
};

// A partial code's score is the per cent of the test's score: 0.37 for 37.
// Trailing zeros go, one decimal stays: 0.0, 0.05, 0.5, 1.0.
ShortText PercentAsFraction(int percent) {
  const char tens = static_cast<char>('0' + percent / 10 % 10);
  const char units = static_cast<char>('0' + percent % 10);
  ShortText fraction = percent == kFullScorePercent ? ShortText("1.") : ShortText("0.");
  fraction.AppendByte(static_cast<unsigned char>(tens));
  if (units != '0') fraction.AppendByte(static_cast<unsigned char>(units));
  return fraction;
}

// CMS refuses a message line that holds any of these characters.
constexpr bool RefusedByCms(char32_t character) {
  return character <= 0x08 || (character >= 0x0A && character <= 0x1F) || (character >= 0x7F && character <= 0xBF);
}

// One line CMS takes: every control byte, line ends included, as its glyph;
// a character CMS refuses (such as ¶, § or °) as '?'; a file's UTF-8 as it is.
constexpr MessageStyle kCmsLine{false, RefusedByCms};

// "ADMIN_MESSAGE: ", the description, ": " and the comment when there is one, LF.
class AdminMessage {
 public:
  explicit AdminMessage(const DecidedReport& report) {
    AppendUtf8(kPrefix);
    size_ += MessageTextToUtf8(report.description, kCmsLine, bytes_ + size_);
    if (!report.comment.Empty()) {
      size_ += MessageTextToUtf8(texts::kFeedbackSeparator, kCmsLine, bytes_ + size_);
      size_ += MessageTextToUtf8(report.comment, kCmsLine, bytes_ + size_);
    }
    AppendUtf8("\n");
  }
  std::string_view View() const { return {bytes_, size_}; }

 private:
  static constexpr std::string_view kPrefix = "ADMIN_MESSAGE: ";
  static constexpr std::size_t kCapacity =
      kPrefix.size() + (2 * ShortText::kCapacity + texts::kFeedbackSeparator.Length()) * kMaxMessageUtf8PerByte + 1;

  void AppendUtf8(std::string_view text) {
    for (char c : text) bytes_[size_++] = c;
  }

  char bytes_[kCapacity];
  std::size_t size_ = 0;
};

[[noreturn]] void EndWithCheckerError(const DecidedReport& report) {
  ShowConsoleReport(report);
  EndProcess(kCheckerErrorExitStatus);
}

// The outcome of a verdict; a partial score outside 0 to 100 per cent has
// none CMS could take, and the run is a checker error.
Outcome OutcomeOf(const DecidedReport& report) {
  if (report.code == VerdictOk) return Outcome{"translate:success", ShortText("1.0")};
  if (!IsPartial(report.code)) return Outcome{"translate:wrong", ShortText("0.0")};
  const int percent = report.code - VerdictPartialBase;
  if (percent < 0 || percent > kFullScorePercent) EndWithCheckerError(CheckerErrorReport(texts::kInvalidVerdictCode));
  return Outcome{"translate:partial", PercentAsFraction(percent)};
}

bool WriteOutcome(const ShortText& fraction) {
  const ShortText line = fraction + "\n";
  FileHandle output;
  return OpenStandardOutput(output) &&
         WriteToFile(output, reinterpret_cast<const unsigned char*>(line.View().data()), line.Length());
}

}  // namespace

void DeliverReport(const DecidedReport& report) {
  if (report.code == VerdictCheckerError) EndWithCheckerError(report);
  const Outcome outcome = OutcomeOf(report);
  if (!WriteOutcome(outcome.fraction)) EndWithCheckerError(CheckerErrorReport(texts::kCannotWriteStandardOutput));
  // Standard error is CMS's file: what cannot be written there is dropped,
  // as every console report is, and the outcome stands.
  ConsoleWrite(outcome.contestant_message);
  ConsoleWrite("\n");
  ConsoleWrite(AdminMessage(report).View());
  EndProcess(kVerdictExitStatus);
}

}  // namespace realcheck
