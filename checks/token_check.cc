// The token check: the contestant's output must hold exactly the jury's
// answer's tokens, blank-separated, in order and byte for byte.

#include <cstdint>

#include "realcheck/check_stream.h"
#include "realcheck/check_text.h"
#include "realcheck/short_text.h"
#include "realcheck/startup.h"
#include "realcheck/verdict.h"

namespace {

using namespace realcheck;

// "Слово 3: ожидалось "abc", найдено "abd"", cut at 255 characters.
ShortText DifferenceComment(std::int64_t position, const ShortText& expected, const ShortText& found) {
  return CheckText(u8"Слово ") + DecimalText(position) + CheckText(u8": ожидалось \"") + expected +
         CheckText(u8"\", найдено \"") + found + "\"";
}

}  // namespace

int main(int argc, char** argv) {
  realcheck::StartChecker(argc, argv);
  // The output is read first at each position, so its fault wins over the
  // answer's, as in the real check. An output that ends early is the unexpected end ReadWord reports; tokens
  // after the last one are the extra output of an accepted report.
  for (std::int64_t position = 1; !AnswerStream.SeekEnd(); ++position) {
    const ShortText found = OutputStream.ReadWord();
    const ShortText expected = AnswerStream.ReadWord();
    if (found != expected) ReportVerdict(VerdictWrongAnswer, DifferenceComment(position, expected, found));
  }
  ReportVerdict(VerdictOk, ShortText());
}
