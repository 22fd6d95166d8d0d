#include "realcheck/verdict.h"

#include "framework/report.h"
#include "framework/texts.h"
#include "realcheck/check_stream.h"
#include "realcheck/check_text.h"

// The shared decision of every report: which code, description and comment.
// How the report is shown, written and ends the process is the protocol's
// (framework/report.h).

namespace realcheck {

namespace {

void Describe(Report& report, ConsoleColor color, const ShortText& text) {
  report.description = text;
  ShowChosenDescription(report, color);
}

void DescribePartial(Report& report) {
  ShortText description = texts::kPartialPrefix;
  if (report.code != VerdictPartialBase) description.Append(DecimalText(report.code - VerdictPartialBase).View());
  Describe(report, kColorYellow, description + texts::kPartialSuffix);
}

void ChooseDescription(Report& report) {
  switch (report.code) {
    case VerdictOk:
      // May end the run itself with a read error; then nothing of this report shows.
      if (OutputStream.SeekEnd()) {
        Describe(report, kColorLightGreen, texts::kOk);
      } else {
        report.code = VerdictPresentationError;
        report.comment = texts::kExtraOutput;
        Describe(report, kColorLightCyan, texts::kPresentationError);
      }
      return;
    case VerdictWrongAnswer:
      Describe(report, kColorLightRed, texts::kWrongAnswer);
      return;
    case VerdictPresentationError:
      Describe(report, kColorLightRed, texts::kPresentationError);
      return;
    case 3:
    case 4:
      FailCheck(report, texts::kInvalidVerdictCode);
      return;
    case VerdictCheckerError:
      FailCheck(report, report.comment);
      return;
    default:
      DescribePartial(report);
      return;
  }
}

}  // namespace

void FailCheck(Report& report, const ShortText& message) {
  report.code = VerdictCheckerError;
  report.comment = message;
  Describe(report, kColorLightRed, texts::kCheckerError);
}

void ReportVerdict(Verdict code, const ShortText& comment) {
  Report report{code, comment, {}};
  ChooseDescription(report);
  DeliverReport(report);
}

}  // namespace realcheck
