// The number-sequence check: the jury's answer is a sequence of real numbers,
// and the contestant's output must hold as many, each within 10^-6 of the
// answer's number in absolute or in relative terms:
//   |a - b| <= 10^-6 * max(1, |b|)
// with a the output's number and b the answer's, each step exactly rounded
// in Extended. Tokens of any length are read.
//
// Its arguments (the output validator's flags, named as the problem package
// format names them) replace that rule when given: with
// `float_absolute_tolerance ε` a number is within when |a - b| <= ε, with
// `float_relative_tolerance ε` when |a - b| <= ε * |b|, with both when
// within either, and `float_tolerance ε` gives ε as both; each ε is read by
// the same conversion as the numbers, each step rounded in Extended as the
// default rule's. A tolerance given twice, float_tolerance beside another,
// or a negative one is a checker error.

// Built on the framework in one header (realcheck_validator.h), generated from the
// realcheck source tree: the framework's headers are all in it.
#include "realcheck_validator.h"

#include <cstdint>
#include <string_view>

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

constexpr std::string_view kAbsoluteFlag = "float_absolute_tolerance";
constexpr std::string_view kRelativeFlag = "float_relative_tolerance";
constexpr std::string_view kBothFlag = "float_tolerance";

constexpr ArgumentDeclaration kSequenceArguments[] = {
    {kAbsoluteFlag, ArgumentKind::kDecimal},
    {kRelativeFlag, ArgumentKind::kDecimal},
    {kBothFlag, ArgumentKind::kDecimal},
};

constexpr Extended kOne = MakeExtended(false, kExtendedExponentBias, 0x8000000000000000);
constexpr Extended kZero = MakeExtended(false, 0, 0);

// The tolerances the flags give; none given keeps the default rule.
struct FlagTolerances {
  bool absolute_given = false;
  bool relative_given = false;
  Extended absolute = kZero;
  Extended relative = kZero;
};

FlagTolerances flag_tolerances;

// Up to 1 in magnitude the answer's number allows an absolute difference of
// 10^-6; beyond, one relative to it.
bool UsesAbsoluteTolerance(Extended answer) { return LessOrEqual(Magnitude(answer), kOne); }

// The default rule. The difference of two finite values can overflow; such
// a pair is far beyond the tolerance, and the infinity compares above any
// finite one. The relative tolerance is smaller than the answer's magnitude
// and never does.
bool WithinDefaultTolerance(Extended output, Extended answer) {
  ExtendedFlags flags = 0;
  const Extended difference = Magnitude(Subtract(output, answer, flags));
  const Extended tolerance =
      UsesAbsoluteTolerance(answer) ? real_check::Epsilon : Multiply(real_check::Epsilon, Magnitude(answer), flags);
  return LessOrEqual(difference, tolerance);
}

// The relative tolerance ε * |b|, rounded; a product beyond the range is
// infinite and holds every difference.
Extended RelativeToleranceOf(Extended answer) {
  ExtendedFlags flags = 0;
  return Multiply(flag_tolerances.relative, Magnitude(answer), flags);
}

bool WithinFlagTolerances(Extended output, Extended answer) {
  ExtendedFlags flags = 0;
  const Extended difference = Magnitude(Subtract(output, answer, flags));
  return (flag_tolerances.absolute_given && LessOrEqual(difference, flag_tolerances.absolute)) ||
         (flag_tolerances.relative_given && LessOrEqual(difference, RelativeToleranceOf(answer)));
}

// The tolerance a rejection names: the default rule's by the answer's
// magnitude; the flags' one given, or with both the larger for this answer.
bool NamesAbsoluteTolerance(Extended answer) {
  if (!flag_tolerances.absolute_given && !flag_tolerances.relative_given) return UsesAbsoluteTolerance(answer);
  if (!flag_tolerances.relative_given) return true;
  if (!flag_tolerances.absolute_given) return false;
  return LessOrEqual(RelativeToleranceOf(answer), flag_tolerances.absolute);
}

bool WithinTolerance(Extended output, Extended answer) {
  if (!flag_tolerances.absolute_given && !flag_tolerances.relative_given) return WithinDefaultTolerance(output, answer);
  return WithinFlagTolerances(output, answer);
}

// "Число 2: ожидалось "1.5", найдено "1.6", превышена абсолютная погрешность",
// cut at 255 characters.
ShortText DifferenceComment(std::int64_t position, const ShortText& expected, const ShortText& found,
                            bool absolute) {
  return CheckText(u8"Число ") + DecimalText(position) + CheckText(u8": ожидалось \"") + expected +
         CheckText(u8"\", найдено \"") + found + "\", " +
         (absolute ? CheckText(u8"превышена абсолютная погрешность") : CheckText(u8"превышена относительная погрешность"));
}

ShortText ArgumentText(std::string_view text) {
  return CheckText(std::u8string_view(reinterpret_cast<const char8_t*>(text.data()), text.size()));
}

Extended ToleranceFlag(std::string_view name) {
  const Extended value = RealArgument(name, kZero);
  if (!LessOrEqual(kZero, value)) {
    ReportVerdict(VerdictCheckerError, CheckText(u8"Отрицательное значение параметра проверки ") + ArgumentText(name) +
                                           " " + ArgumentText(ArgumentValue(name)));
  }
  return value;
}

void TakeToleranceFlags() {
  const bool both = ArgumentGiven(kBothFlag);
  if (both && (ArgumentGiven(kAbsoluteFlag) || ArgumentGiven(kRelativeFlag))) {
    ReportVerdict(VerdictCheckerError,
                  CheckText(u8"Параметр проверки float_tolerance задан вместе с float_absolute_tolerance или "
                            u8"float_relative_tolerance"));
  }
  if (both) {
    flag_tolerances.absolute = flag_tolerances.relative = ToleranceFlag(kBothFlag);
    flag_tolerances.absolute_given = flag_tolerances.relative_given = true;
    return;
  }
  if (ArgumentGiven(kAbsoluteFlag)) {
    flag_tolerances.absolute = ToleranceFlag(kAbsoluteFlag);
    flag_tolerances.absolute_given = true;
  }
  if (ArgumentGiven(kRelativeFlag)) {
    flag_tolerances.relative = ToleranceFlag(kRelativeFlag);
    flag_tolerances.relative_given = true;
  }
}

}  // namespace

int main(int argc, char** argv) {
  realcheck::StartChecker(argc, argv, kSequenceArguments);
  TakeToleranceFlags();
  ShortText expected;
  ShortText found;
  for (std::int64_t position = 1; !AnswerStream.SeekEnd(); ++position) {
    // The output first, so its fault wins over the answer's, as in the real check.
    const Extended output = OutputStream.ReadLongReal(found);
    const Extended answer = AnswerStream.ReadLongReal(expected);
    if (!WithinTolerance(output, answer)) {
      ReportVerdict(VerdictWrongAnswer, DifferenceComment(position, expected, found, NamesAbsoluteTolerance(answer)));
    }
  }
  ReportVerdict(VerdictOk, ShortText());
}
