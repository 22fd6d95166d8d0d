// The message to the team, apart from the rest of the feedback: every report
// asks for it, and a program that gives none links nothing more.

#include "framework/reporting.h"
#include "realcheck/feedback.h"

namespace realcheck {

namespace {

ShortText team_message;

}  // namespace

const ShortText& TeamMessage() { return team_message; }

void SetTeamMessage(const ShortText& message) { team_message = message; }

}  // namespace realcheck
