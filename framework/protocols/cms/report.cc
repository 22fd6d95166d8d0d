// CMS's delivery: the outcome, a number from 0.0 to 1.0 that multiplies the
// test's score, as the first line of standard output; the contestant's
// message as the first line of standard error, one of CMS's own translated
// texts; then the description and the comment for the administrators on an
// "ADMIN_MESSAGE:" line. A checker error is the console report on standard
// error with exit status 5 and nothing on standard output: CMS takes any
// status but 0 for a failure of the checker. A score multiplier is the
// outcome itself; a team message is the contestant's line in place of the
// translated text; a score in points, which CMS cannot take, is a checker
// error; a line for the judges is dropped. The same delivery serves the
// checker and the Communication task type's manager (cms_manager).

#include <cstddef>
#include <string_view>

#include "framework/console_text.h"
#include "framework/message_text.h"
#include "framework/protocol.h"
#include "framework/score_text.h"
#include "framework/texts.h"
#include "platform/console.h"
#include "platform/exit.h"
#include "platform/files.h"

namespace realcheck {

namespace {

constexpr unsigned char kVerdictExitStatus = 0;
constexpr int kFullScorePercent = 100;

struct Outcome {
  ShortText contestant_message;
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
Outcome VerdictOutcome(const DecidedReport& report) {
  if (report.code == VerdictOk && report.score.kind == ScoreKind::kPoints) {
    EndWithCheckerError(CheckerErrorReport(texts::kNoScore));
  }
  if (report.code == VerdictOk && report.score.kind == ScoreKind::kMultiplier) {
    const bool whole = IsWholeScoreMultiplier(report.score.value.View());
    return Outcome{ShortText(whole ? "translate:success" : "translate:partial"), report.score.value};
  }
  if (report.code == VerdictOk) return Outcome{ShortText("translate:success"), ShortText("1.0")};
  if (!IsPartial(report.code)) return Outcome{ShortText("translate:wrong"), ShortText("0.0")};
  const int percent = report.code - VerdictPartialBase;
  if (percent < 0 || percent > kFullScorePercent) EndWithCheckerError(CheckerErrorReport(texts::kInvalidVerdictCode));
  return Outcome{ShortText("translate:partial"), PercentAsFraction(percent)};
}

// The line the contestant sees: the team message where the check gave one.
Outcome OutcomeOf(const DecidedReport& report) {
  Outcome outcome = VerdictOutcome(report);
  if (!report.team_message.Empty()) outcome.contestant_message = report.team_message;
  return outcome;
}

// A text as one line CMS takes, with a line end.
void WriteCmsLine(const ShortText& text) {
  char utf8[ShortText::kCapacity * kMaxMessageUtf8PerByte + 1];
  std::size_t size = MessageTextToUtf8(text, kCmsLine, utf8);
  utf8[size++] = '\n';
  ConsoleWrite(std::string_view(utf8, size));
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
  WriteCmsLine(outcome.contestant_message);
  ConsoleWrite(AdminMessage(report).View());
  EndProcess(kVerdictExitStatus);
}

void DeliverJudgeMessageLine(const ShortText& /*line*/) {}

}  // namespace realcheck
