#include "realcheck/verdict.h"

#include "framework/decision.h"
#include "framework/protocol.h"
#include "framework/reporting.h"
#include "framework/write_stream_access.h"
#include "realcheck/check_stream.h"

namespace realcheck {

void ReportWithScore(Verdict code, const ShortText& comment, const ReportScore& score) {
  ReportFacts facts;
  facts.score = score;
  facts.team_message = TeamMessage();
  if (code == VerdictOk) {
    // An interactive submission learns that its input has ended before the
    // end of its output is awaited.
    EndInteraction();
    // May end the run itself with a read error; then nothing of this report shows.
    facts.output_has_more = !OutputStream.SeekEnd();
  }
  DeliverReport(DecideReport(code, comment, facts));
}

void ReportVerdict(Verdict code, const ShortText& comment) { ReportWithScore(code, comment, ReportScore{}); }

}  // namespace realcheck
