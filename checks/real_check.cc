// The real comparison check: the first real number of the contestant's output
// is accepted when it lies within 10^-6 of the first real number of the jury's
// answer.

#include "framework/check_stream.h"
#include "framework/extended.h"
#include "framework/startup.h"
#include "framework/verdict.h"
#include "platform/command_line.h"

namespace {

Extended OutputValue;
Extended AnswerValue;

// The difference of two finite values can still overflow; such a pair is far
// beyond the tolerance, and the infinity compares above Epsilon.
bool WithinTolerance(Extended output, Extended answer) {
  ExtendedFlags flags = 0;
  const Extended difference = Magnitude(Subtract(output, answer, flags));
  return LessOrEqual(difference, kEpsilon);
}

}  // namespace

int main(int argc, char** argv) {
  CaptureCommandLine(argc, argv);
  InitializeChecker();
  OutputValue = OutputStream.ReadReal();
  AnswerValue = AnswerStream.ReadReal();
  ReportVerdict(WithinTolerance(OutputValue, AnswerValue) ? VerdictOk : VerdictWrongAnswer, ShortText());
}
