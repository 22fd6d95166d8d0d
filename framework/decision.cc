/*
 * Maps a check's code and comment to the report to be shown. DecideVerdict picks the final code,
 * description, colour and comment; DecideReport then adds the score and the team message according
 * to that final code, not the one passed in. An accepted code turned into a presentation error
 * therefore carries no score, and a reserved code carries no team message.
 */
#include "framework/decision.h"

#include "framework/texts.h"
#include "realcheck/check_text.h"

namespace realcheck {

namespace {

DecidedReport Described(Verdict code, ConsoleColor color, const ShortText& description, const ShortText& comment) {
  return DecidedReport{code, description, color, comment, ReportScore{}, ShortText()};
}

ShortText PartialDescription(Verdict code) {
  ShortText description = texts::kPartialPrefix;
  // The base code 6 shows no number; code 16 shows 10, and code -1 shows -7.
  if (code != VerdictPartialBase) description.Append(DecimalText(code - VerdictPartialBase).View());
  return description + texts::kPartialSuffix;
}

}  // namespace

DecidedReport CheckerErrorReport(const ShortText& message) {
  return Described(VerdictCheckerError, kColorLightRed, texts::kCheckerError, message);
}

namespace {

DecidedReport DecideVerdict(Verdict code, const ShortText& comment, const ReportFacts& facts) {
  switch (code) {
    case VerdictOk:
      if (facts.output_has_more) {
        // The check's own comment gives way to the one about extra output. Light cyan sets this
        // case apart from a presentation error the check itself reports, which is light red.
        return Described(VerdictPresentationError, kColorLightCyan, texts::kPresentationError, texts::kExtraOutput);
      }
      return Described(VerdictOk, kColorLightGreen, texts::kOk, comment);
    case VerdictWrongAnswer:
      return Described(code, kColorLightRed, texts::kWrongAnswer, comment);
    case VerdictPresentationError:
      return Described(code, kColorLightRed, texts::kPresentationError, comment);
    case kFirstReservedCode:
    case kLastReservedCode:
      return CheckerErrorReport(texts::kInvalidVerdictCode);
    case VerdictCheckerError:
      return CheckerErrorReport(comment);
    // Takes every code not named above, negative ones included.
    default:
      return Described(code, kColorYellow, PartialDescription(code), comment);
  }
}

}  // namespace

DecidedReport DecideReport(Verdict code, const ShortText& comment, const ReportFacts& facts) {
  DecidedReport report = DecideVerdict(code, comment, facts);
  if (report.code == VerdictOk) report.score = facts.score;
  if (report.code != VerdictCheckerError) report.team_message = facts.team_message;
  return report;
}

}  // namespace realcheck
