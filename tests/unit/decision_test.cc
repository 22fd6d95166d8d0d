// The decision's rules for what goes with a verdict beyond its code and
// comment: a score only with a verdict that stays accepted, a team message
// with every verdict the team sees, never with a checker error.

#include "framework/decision.h"

#include <gtest/gtest.h>

#include "framework/texts.h"

using namespace realcheck;

namespace {

struct Case {
  const char* what;
  Verdict code;
  bool output_has_more;
  Verdict final_code;
  bool keeps_score;
  bool keeps_team_message;
};

const Case kCases[] = {
    {"accepted", VerdictOk, false, VerdictOk, true, true},
    {"accepted, but with extra output", VerdictOk, true, VerdictPresentationError, false, true},
    {"a wrong answer", VerdictWrongAnswer, false, VerdictWrongAnswer, false, true},
    {"partially correct", VerdictPartialBase + 3, false, VerdictPartialBase + 3, false, true},
    {"a checker error", VerdictCheckerError, false, VerdictCheckerError, false, false},
    {"a reserved code, a checker error", 3, false, VerdictCheckerError, false, false},
};

TEST(Decision, AScoreOnlyWhenAcceptedAndATeamMessageNeverWithACheckerError) {
  for (const Case& c : kCases) {
    ReportFacts facts;
    facts.output_has_more = c.output_has_more;
    facts.score = ReportScore{ScoreKind::kMultiplier, ShortText("0.5")};
    facts.team_message = ShortText("team");
    const DecidedReport report = DecideReport(c.code, ShortText("comment"), facts);
    EXPECT_EQ(report.code, c.final_code) << c.what;
    EXPECT_EQ(report.score.kind, c.keeps_score ? ScoreKind::kMultiplier : ScoreKind::kNone) << c.what;
    EXPECT_EQ(report.score.value, c.keeps_score ? ShortText("0.5") : ShortText()) << c.what;
    EXPECT_EQ(report.team_message, c.keeps_team_message ? ShortText("team") : ShortText()) << c.what;
  }
}

}  // namespace
