#include "tests/extended/extended_x87_oracle.h"

#include <cfenv>
#include <cstdio>
#include <cstring>
#include <limits>

namespace realcheck {

// Fast-math options break the hardware's rounding, flags and special values,
// and a long double of another format is no reference at all.
static_assert(std::numeric_limits<long double>::is_iec559, "the oracle needs IEEE semantics (no -ffast-math)");
static_assert(std::numeric_limits<long double>::digits == 64, "the oracle needs the x87 extended format");

namespace {

constexpr std::size_t kSignificandBytes = sizeof(std::uint64_t);
constexpr std::size_t kSignExponentBytes = sizeof(std::uint16_t);

// In memory the x87 format is the significand, then the sign and exponent,
// little-endian, padded to 16 bytes.
long double ToHardware(Extended x) {
  unsigned char bytes[sizeof(long double)] = {};
  std::memcpy(bytes, &x.significand, kSignificandBytes);
  std::memcpy(bytes + kSignificandBytes, &x.sign_exponent, kSignExponentBytes);
  long double value;
  std::memcpy(&value, bytes, sizeof value);
  return value;
}

Extended FromHardware(long double value) {
  unsigned char bytes[sizeof(long double)];
  std::memcpy(bytes, &value, sizeof value);
  Extended x;
  std::memcpy(&x.significand, bytes, kSignificandBytes);
  std::memcpy(&x.sign_exponent, bytes + kSignificandBytes, kSignExponentBytes);
  return x;
}

ExtendedFlags FlagsFromHardware(int raised) {
  ExtendedFlags flags = 0;
  flags |= (raised & FE_INEXACT) != 0 ? kFlagInexact : 0u;
  flags |= (raised & FE_UNDERFLOW) != 0 ? kFlagUnderflow : 0u;
  flags |= (raised & FE_OVERFLOW) != 0 ? kFlagOverflow : 0u;
  flags |= (raised & FE_INVALID) != 0 ? kFlagInvalid : 0u;
  flags |= (raised & FE_DIVBYZERO) != 0 ? kFlagDivideByZero : 0u;
  return flags;
}

}  // namespace

// The operands and the result pass through volatile objects, so the
// operation can be neither folded at compile time nor moved out from between
// clearing and reading the flags.
OracleResult X87Apply(ExtendedOperation operation, Extended a, Extended b) {
  volatile long double x = ToHardware(a);
  volatile long double y = ToHardware(b);
  volatile long double result = 0;
  std::feclearexcept(FE_ALL_EXCEPT);
  switch (operation) {
    case ExtendedOperation::kAdd:
      result = x + y;
      break;
    case ExtendedOperation::kSubtract:
      result = x - y;
      break;
    case ExtendedOperation::kMultiply:
      result = x * y;
      break;
    case ExtendedOperation::kDivide:
      result = x / y;
      break;
  }
  const int raised = std::fetestexcept(FE_ALL_EXCEPT);
  return OracleResult{FromHardware(result), FlagsFromHardware(raised)};
}

bool X87LessOrEqual(Extended a, Extended b) {
  volatile long double x = ToHardware(a);
  volatile long double y = ToHardware(b);
  return x <= y;
}

Extended X87FromInteger(std::uint64_t value) {
  volatile std::uint64_t integer = value;
  volatile long double result = static_cast<long double>(integer);
  return FromHardware(result);
}

bool X87HasFullPrecision() {
  // 1 + 2^-63 is exact with a 64-bit significand and rounds back to 1 with 53 bits.
  volatile long double one = 1;
  volatile long double tiny = 1.0L / 9223372036854775808.0L;
  const long double sum = one + tiny;
  return std::fegetround() == FE_TONEAREST && sum != one;
}

std::string X87Fixed(Extended x, int decimals) {
  const int length = std::snprintf(nullptr, 0, "%.*Lf", decimals, ToHardware(x));
  std::string text(static_cast<std::size_t>(length) + 1, '\0');
  std::snprintf(text.data(), text.size(), "%.*Lf", decimals, ToHardware(x));
  text.pop_back();
  return text;
}

Extended X87FromDouble(double value) { return FromHardware(static_cast<long double>(value)); }

}  // namespace realcheck
