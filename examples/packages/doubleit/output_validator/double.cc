// The output validator of "Double it", a multi-pass problem. Each pass's
// input is "PASS VALUE"; the submission writes twice VALUE. Every pass but
// the last asks for the next one, whose value is this pass's answer.

// Built on the framework in one header (realcheck_validator.h), generated from the
// realcheck source tree: the framework's headers are all in it.
#include "realcheck_validator.h"

#include <cstdint>

using namespace realcheck;

constexpr std::int64_t kPasses = 3;
constexpr std::int64_t kLargestValue = 1000000000;

int main(int argc, char** argv) {
  StartChecker(argc, argv);
  const std::int64_t pass = InputStream.ReadInteger();
  const std::int64_t value = InputStream.ReadInteger();
  if (value < -kLargestValue || value > kLargestValue) {
    InputStream.StreamError(VerdictCheckerError, CheckText(u8"Значение вне [-10^9, 10^9]"));
  }
  const std::int64_t doubled = OutputStream.ReadInteger();
  const ShortText pass_text = CheckText(u8"Проход ") + DecimalText(pass);
  if (doubled != 2 * value) {
    ReportVerdict(VerdictWrongAnswer, pass_text + CheckText(u8": ожидалось ") + DecimalText(2 * value));
  }
  AddJudgeMessageLine(pass_text + CheckText(u8": верно"));
  if (pass < kPasses) {
    NextPassStream.WriteInteger(pass + 1);
    NextPassStream.WriteInteger(doubled);
    NextPassStream.EndLine();
  }
  ReportVerdict(VerdictOk, ShortText());
}
