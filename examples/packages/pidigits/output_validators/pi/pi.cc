// The output validator of "Digits of pi", a scoring problem: the output is
// pi to as many decimals as the submission knows, up to the input's limit;
// the answer file holds pi to that many. An accepted output scores one point
// per decimal before its first wrong one; a wrong integer part, or more
// decimals than asked for, is a wrong answer.

// Built on the framework in one header (realcheck_validator.h), generated from the
// realcheck source tree: the framework's headers are all in it.
#include "realcheck_validator.h"

#include <cstddef>
#include <cstdint>

using namespace realcheck;

// BAPCtools checks every answer file as an output, with these two switches
// before the problem's flags; the check is as strict without them.
constexpr ArgumentDeclaration kArguments[] = {{"case_sensitive", ArgumentKind::kSwitch},
                                              {"space_change_sensitive", ArgumentKind::kSwitch}};

int main(int argc, char** argv) {
  StartChecker(argc, argv, kArguments);
  const std::int64_t limit = InputStream.ReadInteger();
  const ShortText pi = AnswerStream.ReadWord();
  const ShortText output = OutputStream.ReadWord();
  constexpr std::size_t kIntegerPart = 2;  // "3."
  if (output.Length() < kIntegerPart || output.View().substr(0, kIntegerPart) != pi.View().substr(0, kIntegerPart)) {
    ReportVerdict(VerdictWrongAnswer, CheckText(u8"Ожидалось \"3.\" и цифры, найдено \"") + output + "\"");
  }
  if (static_cast<std::int64_t>(output.Length() - kIntegerPart) > limit) {
    ReportVerdict(VerdictWrongAnswer, CheckText(u8"Больше ") + DecimalText(limit) + CheckText(u8" знаков"));
  }
  std::size_t right = kIntegerPart;
  while (right < output.Length() && right < pi.Length() && output[right] == pi[right]) ++right;
  AddJudgeMessageLine(CheckText(u8"Верных знаков: ") + DecimalText(static_cast<std::int64_t>(right - kIntegerPart)));
  AcceptWithScore(static_cast<std::int64_t>(right - kIntegerPart));
}
