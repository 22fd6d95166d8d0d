// The number-sequence check: the jury's answer is a sequence of real numbers,
// and the contestant's output must hold as many, each within 10^-6 of the
// answer's number in absolute or in relative terms:
//   |a - b| <= 10^-6 * max(1, |b|)
// with a the output's number and b the answer's, each step exactly rounded
// in Extended.

// Built on the framework in one header (realcheck_validator.h), generated from the
// realcheck source tree: the framework's headers are all in it.
#include "realcheck_validator.h"

#include <cstdint>

// ---- real_check_epsilon.h


namespace real_check {

// The real check's tolerance, 10^-6 as the nearest extended value. 10^-6 lies
// in [2^-20, 2^-19), so the biased exponent is the bias less 20 and the
// significand is 2^83 / 10^6 rounded to nearest (rounded up: the fraction cut
// off is about 0.65). The tests prove it nearest by exact integers.
inline constexpr int kEpsilonBinaryExponent = -20;
inline constexpr realcheck::Extended Epsilon = realcheck::MakeExtended(
    false, static_cast<std::uint16_t>(realcheck::kExtendedExponentBias + kEpsilonBinaryExponent), 0x8637BD05AF6C69B6);

}  // namespace real_check
// ---- end of real_check_epsilon.h

namespace {

using namespace realcheck;

constexpr Extended kOne = MakeExtended(false, kExtendedExponentBias, 0x8000000000000000);

// Up to 1 in magnitude the answer's number allows an absolute difference of
// 10^-6; beyond, one relative to it.
bool UsesAbsoluteTolerance(Extended answer) { return LessOrEqual(Magnitude(answer), kOne); }

// The difference of two finite values can overflow; such a pair is far
// beyond the tolerance, and the infinity compares above any finite one. The
// relative tolerance is smaller than the answer's magnitude and never does.
bool WithinTolerance(Extended output, Extended answer) {
  ExtendedFlags flags = 0;
  const Extended difference = Magnitude(Subtract(output, answer, flags));
  const Extended tolerance =
      UsesAbsoluteTolerance(answer) ? real_check::Epsilon : Multiply(real_check::Epsilon, Magnitude(answer), flags);
  return LessOrEqual(difference, tolerance);
}

// "Число 2: ожидалось "1.5", найдено "1.6", превышена абсолютная погрешность",
// cut at 255 characters.
ShortText DifferenceComment(std::int64_t position, const ShortText& expected, const ShortText& found,
                            bool absolute) {
  return CheckText(u8"Число ") + DecimalText(position) + CheckText(u8": ожидалось \"") + expected +
         CheckText(u8"\", найдено \"") + found + "\", " +
         (absolute ? CheckText(u8"превышена абсолютная погрешность") : CheckText(u8"превышена относительная погрешность"));
}

}  // namespace

int main(int argc, char** argv) {
  realcheck::StartChecker(argc, argv);
  ShortText expected;
  ShortText found;
  for (std::int64_t position = 1; !AnswerStream.SeekEnd(); ++position) {
    // The output first, so its fault wins over the answer's, as in the real check.
    const Extended output = OutputStream.ReadReal(found);
    const Extended answer = AnswerStream.ReadReal(expected);
    if (!WithinTolerance(output, answer)) {
      ReportVerdict(VerdictWrongAnswer, DifferenceComment(position, expected, found, UsesAbsoluteTolerance(answer)));
    }
  }
  ReportVerdict(VerdictOk, ShortText());
}
