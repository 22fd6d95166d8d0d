#include "realcheck/verdict.h"

#include "framework/decision.h"
#include "framework/protocol.h"
#include "realcheck/check_stream.h"

namespace realcheck {

void ReportVerdict(Verdict code, const ShortText& comment) {
  ReportFacts facts;
  // May end the run itself with a read error; then nothing of this report shows.
  if (code == VerdictOk) facts.output_has_more = !OutputStream.SeekEnd();
  DeliverReport(DecideReport(code, comment, facts));
}

}  // namespace realcheck
