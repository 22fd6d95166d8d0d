#pragma once

#include <cstdint>

#include "platform/console.h"
#include "realcheck/short_text.h"
#include "realcheck/verdict.h"

// The shared decision of every report, a pure step: from the check's code
// and comment, and the few facts gathered before it, the final code, the
// description with its colour, and the comment. How a decided report is
// shown, written and ends the process is the linked protocol's
// (framework/protocol.h).

namespace realcheck {

inline constexpr unsigned char kCheckerErrorExitStatus = 5;

// Codes 3 and 4 are no verdicts: a check that reports one has failed.
inline constexpr Verdict kFirstReservedCode = 3;
inline constexpr Verdict kLastReservedCode = 4;

// A score given with an accepted verdict (realcheck/feedback.h): in points
// (score.txt) or as a fraction of the test's maximum (score_multiplier.txt),
// its decimal text as the check gave it.
enum class ScoreKind : std::uint8_t { kNone, kPoints, kMultiplier };

struct ReportScore {
  ScoreKind kind = ScoreKind::kNone;
  ShortText value;
};

// What the decision needs beyond the check's code and comment.
struct ReportFacts {
  // The output holds more than blanks after what the check read; looked at
  // only for an accepted code.
  bool output_has_more = false;
  // Given with an accepted code only.
  ReportScore score;
  // The message to the team; empty when there is none.
  ShortText team_message;
};

struct DecidedReport {
  Verdict code = VerdictCheckerError;
  ShortText description;
  ConsoleColor color = kColorLightRed;
  ShortText comment;
  // Kept only when the verdict stays accepted: extra output drops it with
  // the acceptance.
  ReportScore score;
  // Kept unless the verdict is a checker error, which the team never sees.
  ShortText team_message;
};

DecidedReport DecideReport(Verdict code, const ShortText& comment, const ReportFacts& facts);

// The checker error with `message` as its comment.
DecidedReport CheckerErrorReport(const ShortText& message);

// Codes 6 to 127 and -128 to -1: partially correct, with the score code - 6.
constexpr bool IsPartial(Verdict code) { return code >= VerdictPartialBase || code < 0; }

}  // namespace realcheck
