/*
 * Ends a check with an accepting verdict that carries a score or a multiplier. Numbers are first
 * written out as decimal text, so they meet the same validation as scores given as text. A
 * malformed score becomes a checker error instead of an acceptance.
 */
#include "realcheck/feedback.h"

#include "framework/fixed_text.h"
#include "framework/protocol.h"
#include "framework/reporting.h"
#include "framework/score_text.h"
#include "framework/texts.h"
#include "realcheck/check_text.h"

namespace realcheck {

namespace {

// A score text as the check gave it; one that does not fit a text is no score.
[[noreturn]] void AcceptWithScoreText(ScoreKind kind, std::string_view text) {
  // The length comes first because the whole text must fit the ShortText built for the report.
  const bool valid = text.size() <= ShortText::kCapacity &&
                     (kind == ScoreKind::kPoints ? IsScoreText(text) : IsScoreMultiplierText(text));
  if (!valid) {
    ReportVerdict(VerdictCheckerError,
                  ShortText(kind == ScoreKind::kPoints ? texts::kInvalidScore : texts::kInvalidScoreMultiplier) +
                      text);
  }
  ReportWithScore(VerdictOk, ShortText(), ReportScore{kind, ShortText(text)});
}

[[noreturn]] void AcceptWithScoreValue(ScoreKind kind, const Extended& value, int decimals) {
  char text[kMaxFixedTextLength];
  std::size_t length = 0;
  // Tested before formatting so the message can name the bad count; FormatFixed returns the same
  // false for a NaN.
  if (decimals < 0 || decimals > WriteStream::kMaxDecimals) {
    ReportVerdict(VerdictCheckerError, ShortText(texts::kWrongDecimals) + DecimalText(decimals));
  }
  if (!FormatFixed(value, decimals, text, length)) ReportVerdict(VerdictCheckerError, texts::kNotANumberWritten);
  // Validation sees the rounded digits, not the value: -0.001 with 2 decimals arrives as 0.00,
  // without its sign.
  AcceptWithScoreText(kind, std::string_view(text, length));
}

}  // namespace

void AddJudgeMessageLine(const ShortText& line) { DeliverJudgeMessageLine(line); }

void AcceptWithScore(std::string_view score) { AcceptWithScoreText(ScoreKind::kPoints, score); }

// The temporary DecimalText outlives the view, since it lasts until the full expression ends.
void AcceptWithScore(std::int64_t score) { AcceptWithScoreText(ScoreKind::kPoints, DecimalText(score).View()); }

void AcceptWithScore(const Extended& score, int decimals) { AcceptWithScoreValue(ScoreKind::kPoints, score, decimals); }

void AcceptWithScoreMultiplier(std::string_view fraction) { AcceptWithScoreText(ScoreKind::kMultiplier, fraction); }

void AcceptWithScoreMultiplier(const Extended& fraction, int decimals) {
  AcceptWithScoreValue(ScoreKind::kMultiplier, fraction, decimals);
}

}  // namespace realcheck
