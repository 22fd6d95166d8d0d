// The real comparison check: the first real number of the contestant's output
// is accepted when it lies within 10^-6 of the first real number of the jury's
// answer.

#include "real_check_epsilon.h"
#include "realcheck/check_stream.h"
#include "realcheck/extended.h"
#include "realcheck/startup.h"
#include "realcheck/verdict.h"

namespace {

using namespace realcheck;

Extended OutputValue;
Extended AnswerValue;

// The difference of two finite values can still overflow; such a pair is far
// beyond the tolerance, and the infinity compares above Epsilon.
bool WithinTolerance(Extended output, Extended answer) {
  ExtendedFlags flags = 0;
  const Extended difference = Magnitude(Subtract(output, answer, flags));
  return LessOrEqual(difference, real_check::Epsilon);
}

}  // namespace

int main(int argc, char** argv) {
  realcheck::StartChecker(argc, argv);
  OutputValue = OutputStream.ReadReal();
  AnswerValue = AnswerStream.ReadReal();
  ReportVerdict(WithinTolerance(OutputValue, AnswerValue) ? VerdictOk : VerdictWrongAnswer, ShortText());
}
