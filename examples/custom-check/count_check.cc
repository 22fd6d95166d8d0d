// A check for a problem whose answer is a count followed by that many
// integers in any order (here: the divisors of the number in the input).
//
// The contestant's list must have the jury's count. Every value of the jury's
// list that the contestant's list holds (as often as the jury's holds it)
// counts as found: all found is accepted, none found is a wrong answer, and
// some found is a partially correct answer scored in per cent. A comment names
// the first value that is missing.
//
// Built outside the framework's tree against the installed package: it
// includes only the public headers. A partial verdict ends the run without
// looking at what follows in the output, as a wrong answer does: only an
// accepted output is judged for extra output.

#include <algorithm>
#include <cstdint>

#include "realcheck/check_stream.h"
#include "realcheck/check_text.h"
#include "realcheck/short_text.h"
#include "realcheck/startup.h"
#include "realcheck/verdict.h"

namespace {

using namespace realcheck;

// Fixed storage: the check's memory does not grow with the files.
constexpr std::int64_t kMaxCount = 100000;
constexpr int kFullScore = 100;

std::int64_t AnswerValues[kMaxCount];
std::int64_t OutputValues[kMaxCount];

// Reads the count from `stream`; a count outside 0 to kMaxCount is the fault
// `code` (a checker error when the stream is the jury's answer).
std::int64_t ReadCount(CheckStream& stream, Verdict code) {
  const std::int64_t count = stream.ReadInteger();
  if (count < 0 || count > kMaxCount) stream.StreamError(code, ShortText("count out of range: ") + DecimalText(count));
  return count;
}

void ReadValues(CheckStream& stream, std::int64_t* values, std::int64_t count) {
  for (std::int64_t i = 0; i < count; ++i) values[i] = stream.ReadInteger();
  std::sort(values, values + count);
}

}  // namespace

int main(int argc, char** argv) {
  StartChecker(argc, argv);

  const std::int64_t count = ReadCount(AnswerStream, VerdictCheckerError);
  ReadValues(AnswerStream, AnswerValues, count);

  const std::int64_t output_count = ReadCount(OutputStream, VerdictWrongAnswer);
  if (output_count != count) {
    ReportVerdict(VerdictWrongAnswer, ShortText("expected ") + DecimalText(count) + " values, found " + DecimalText(output_count));
  }
  ReadValues(OutputStream, OutputValues, count);

  // Both lists sorted: one merge pass counts the common values.
  std::int64_t found = 0;
  std::int64_t first_missing_index = -1;
  for (std::int64_t a = 0, o = 0; a < count;) {
    if (o < count && OutputValues[o] < AnswerValues[a]) {
      ++o;
    } else if (o < count && OutputValues[o] == AnswerValues[a]) {
      ++found, ++a, ++o;
    } else {
      if (first_missing_index < 0) first_missing_index = a;
      ++a;
    }
  }

  if (found == count) ReportVerdict(VerdictOk, ShortText());
  const ShortText comment = ShortText("value ") + DecimalText(AnswerValues[first_missing_index]) + " is missing";
  if (found == 0) ReportVerdict(VerdictWrongAnswer, comment);
  // found is between 1 and count - 1, so the score is 1 to 99.
  const int score = static_cast<int>(std::max<std::int64_t>(1, found * kFullScore / count));
  ReportVerdict(static_cast<Verdict>(VerdictPartialBase + score), comment);
}
