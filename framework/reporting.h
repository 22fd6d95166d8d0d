#pragma once

#include "framework/decision.h"
#include "realcheck/short_text.h"
#include "realcheck/verdict.h"

// The report that ends every run, as ReportVerdict and the feedback
// functions (realcheck/feedback.h) make it.

namespace realcheck {

// ReportVerdict with a score for an accepted code: gathers the facts (the
// team message, what is left of the output after ending an interaction),
// decides and delivers.
[[noreturn]] void ReportWithScore(Verdict code, const ShortText& comment, const ReportScore& score);

// The message to the team given so far (SetTeamMessage); empty when none.
const ShortText& TeamMessage();

}  // namespace realcheck
