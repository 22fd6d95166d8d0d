// The input validator's delivery, as the problem package format reads it:
//
//   valid: exit status 42, nothing written (and the constraint report when
//     one was asked for);
//   invalid: exit status 43 and one UTF-8 line on standard error, the
//     comment: for a fault of the test, its position, what was expected and
//     what was found;
//   anything else, a fault of the validator or of its surroundings: exit
//     status 5 and the console report on standard error.
//
// An accepted code is valid only when the test was read to its very end: a
// byte left after what the validator read, a byte 26 included, makes the
// test invalid. Wrong answer and presentation error are "invalid"; a
// checker error is the validator's own fault, as are codes 3 and 4 and the
// partial codes, which mean nothing for a test.

#include <cstddef>
#include <string_view>

#include "framework/console_text.h"
#include "framework/constraint_report.h"
#include "framework/cp866.h"
#include "framework/protocol.h"
#include "framework/texts.h"
#include "platform/console.h"
#include "platform/exit.h"
#include "platform/utf8.h"
#include "realcheck/char_set.h"
#include "realcheck/strict_stream.h"

namespace realcheck {

namespace {

constexpr unsigned char kValidStatus = 42;
constexpr unsigned char kInvalidStatus = 43;

[[noreturn]] void EndWithConsoleReport(const DecidedReport& report) {
  ShowConsoleReport(report);
  EndProcess(kCheckerErrorExitStatus);
}

// The comment as one UTF-8 line: every control byte, CR and LF included,
// as the glyph a PC screen shows for it.
class InvalidLine {
 public:
  explicit InvalidLine(const ShortText& comment) {
    const ShortText& text = comment.Empty() ? texts::kTestRejected : comment;
    for (char byte : text.View()) size_ += EncodeUtf8(kCp866Glyphs[static_cast<unsigned char>(byte)], bytes_ + size_);
    bytes_[size_++] = static_cast<char>(kLineFeed);
  }
  std::string_view View() const { return {bytes_, size_}; }

 private:
  char bytes_[ShortText::kCapacity * kMaxConsoleUtf8Length + 1];
  std::size_t size_ = 0;
};

}  // namespace

void DeliverReport(const DecidedReport& report) {
  // A test has no score; a validator that gives one has a fault of its own.
  if (report.score.kind != ScoreKind::kNone) {
    EndWithConsoleReport(
        CheckerErrorReport(report.score.kind == ScoreKind::kPoints ? texts::kNoScore : texts::kNoScoreMultiplier));
  }
  if (report.code == VerdictCheckerError) EndWithConsoleReport(report);
  if (IsPartial(report.code)) EndWithConsoleReport(CheckerErrorReport(texts::kInvalidVerdictCode));
  if (report.code == VerdictOk) {
    // Ends the run as invalid when anything is left.
    StrictInput.ReadEndOfFile();
    if (!WriteConstraintReport()) {
      EndWithConsoleReport(
          CheckerErrorReport(ShortText(texts::kCannotWriteFeedback) + NameToCp866(ConstraintReportPath())));
    }
    EndProcess(kValidStatus);
  }
  // Standard error is the judging system's: a line that cannot be written is
  // dropped, and the status stands.
  ConsoleWrite(InvalidLine(report.comment).View());
  EndProcess(kInvalidStatus);
}

// An input validator writes to no submission and makes no next pass; the
// judges' message lines and a team message have no place either, and are
// dropped, as in the judge protocol.
WriteChannel OpenWriteChannel(WriteTarget target) { ReportNoWriteChannel(target); }

void DeliverJudgeMessageLine(const ShortText& /*line*/) {}

}  // namespace realcheck
