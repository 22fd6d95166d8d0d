// The output validator protocol's delivery: the verdict as the exit status
// (42 accepted, 43 rejected), the judges' message in judgemessage.txt, a
// score in score.txt or score_multiplier.txt, the team's message in
// teammessage.txt and the next pass's input in nextpass.in, in the feedback
// directory. A checker error is also reported on standard error as the
// console report shows it, and exits with status 5. The comment goes to the
// judges only: it may quote the jury's answer.

#include <cstddef>

#include "framework/console_text.h"
#include "framework/cp866.h"
#include "framework/protocol.h"
#include "framework/protocols/validator/feedback_directory.h"
#include "framework/protocols/validator/feedback_files.h"
#include "framework/report_files.h"
#include "framework/texts.h"
#include "platform/exit.h"
#include "platform/files.h"
#include "realcheck/check_text.h"

namespace realcheck {

namespace {

constexpr unsigned char kAcceptedStatus = 42;
constexpr unsigned char kRejectedStatus = 43;

// Makes `text` the whole contents of `file` in the feedback directory; never
// through a symbolic link, and never over a checked file: the input, the
// answer, or the output on standard input (see WriteReportFile).
bool WriteFeedbackFile(const char* file, const ShortText& text) {
  return WriteReportFile(FeedbackFilePath(file), ReportFileKind::kFeedbackFile,
                         reinterpret_cast<const unsigned char*>(text.View().data()), text.Length());
}

// The description, ": " and the comment, then LF, in UTF-8, after the lines
// the check added during the run.
bool WriteJudgeMessage(const DecidedReport& report) {
  bool written = AppendToJudgeMessage(report.description);
  if (!report.comment.Empty()) {
    written = written && AppendToJudgeMessage(texts::kFeedbackSeparator) && AppendToJudgeMessage(report.comment);
  }
  written = written && EndJudgeMessageLine();
  return CloseJudgeMessage() && written;
}

// A partial verdict's score: its code less VerdictPartialBase, in signed
// decimal with LF. The base code itself has no score, and no file.
bool WritePartialScore(const DecidedReport& report) {
  if (report.code == VerdictPartialBase) return true;
  return WriteFeedbackFile(kScoreFile, DecimalText(report.code - VerdictPartialBase) + "\n");
}

const char* ScoreFileOf(ScoreKind kind) { return kind == ScoreKind::kPoints ? kScoreFile : kScoreMultiplierFile; }

DecidedReport CannotWriteFeedback(const char* file) {
  return CheckerErrorReport(ShortText(texts::kCannotWriteFeedback) + NameToCp866(FeedbackFilePath(file)));
}

// Every exit but an acceptance first takes the next pass's input away.
[[noreturn]] void EndWithConsoleReport(const DecidedReport& report) {
  const bool discarded = DiscardNextPass();
  ShowConsoleReport(discarded ? report : CheckerErrorReport(ShortText(texts::kCannotRemoveFeedback) + NameToCp866(NextPassPath())));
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
  const bool accepted = report.code == VerdictOk || IsPartial(report.code);
  if (!accepted && !DiscardNextPass()) {
    EndWithCheckerError(CheckerErrorReport(ShortText(texts::kCannotRemoveFeedback) + NameToCp866(NextPassPath())));
  }
  // The files that go with the verdict come first and the judges' message
  // last: when one of them cannot be written, the checker error that says so
  // is the message's last line instead of the verdict. A failure of the
  // judges' message itself can only go to standard error.
  if (IsPartial(report.code) && !WritePartialScore(report)) EndWithCheckerError(CannotWriteFeedback(kScoreFile));
  if (report.score.kind != ScoreKind::kNone && !WriteFeedbackFile(ScoreFileOf(report.score.kind), report.score.value + "\n")) {
    EndWithCheckerError(CannotWriteFeedback(ScoreFileOf(report.score.kind)));
  }
  if (!report.team_message.Empty() && !AppendTeamMessage(report.team_message)) {
    EndWithCheckerError(CannotWriteFeedback(kTeamMessageFile));
  }
  if (accepted) KeepNextPass();
  // An accepted run writes no description, only the lines added during it.
  const bool judged = report.code == VerdictOk ? CloseJudgeMessage() : WriteJudgeMessage(report);
  if (!judged) EndWithConsoleReport(CannotWriteFeedback(kJudgeMessageFile));
  // The streams were only read from, so closing them would change nothing
  // the judge can see; the exit closes them.
  EndProcess(accepted ? kAcceptedStatus : kRejectedStatus);
}

WriteChannel OpenWriteChannel(WriteTarget target) {
  if (target == WriteTarget::kNextPass) return OpenNextPassFile();
  FileHandle output;
  if (!OpenStandardOutput(output)) ReportVerdict(VerdictCheckerError, texts::kCannotWriteStandardOutput);
  return WriteChannel{output.value, texts::kCannotWriteStandardOutput};
}

}  // namespace realcheck
