#include "framework/real_reading.h"

#include <bit>
#include <cstring>
#include <limits>

#include "framework/decimal_digits.h"
#include "framework/wide_arithmetic.h"

namespace realcheck {

namespace {

constexpr int kHexBase = 16;
// A 32-bit value has at most this many significant hexadecimal digits.
constexpr int kMaxHexExponentDigits = 8;


// The value of a hexadecimal digit, or -1 for any other character.
int HexDigitValue(char c) {
  if (IsDecimalDigit(c)) return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

bool IsSign(char c) { return c == '+' || c == '-'; }
bool IsExponentMark(char c) { return c == 'E' || c == 'e'; }

// Walks the token once, left to right, filling a ScannedReal.
class RealScanner {
 public:
  explicit RealScanner(std::string_view token) : token_(token) {}

  ScannedReal Scan() {
    ScanSign();
    ScanMantissa();
    if (Ok() && IsExponentMark(Peek())) ScanExponent();
    if (Ok() && !AtEnd()) Fail(RealSyntaxError::kTrailingCharacters);
    if (Ok()) CheckExponentRange();
    return result_;
  }

 private:
  bool Ok() const { return result_.error == RealSyntaxError::kNone; }
  bool AtEnd() const { return next_ == token_.size(); }
  // The next character, or a NUL past the end; NUL is no digit, sign or mark,
  // so every test on it fails as it should at the end.
  char Peek() const { return AtEnd() ? '\0' : token_[next_]; }

  void Fail(RealSyntaxError error) { Fail(error, next_); }
  void Fail(RealSyntaxError error, std::size_t position) {
    result_.error = error;
    result_.error_position = position;
  }

  void ScanSign() {
    if (!IsSign(Peek())) return;
    result_.negative = Peek() == '-';
    ++next_;
  }

  void ScanMantissa() {
    if (IsSign(Peek())) return Fail(RealSyntaxError::kRepeatedSign);
    const std::size_t start = next_;
    SkipDigits();
    if (Peek() == '.') {
      ++next_;
      const std::size_t fraction_start = next_;
      SkipDigits();
      result_.fraction_digits = static_cast<int>(next_ - fraction_start);
    }
    if (next_ == start) return Fail(RealSyntaxError::kNoMantissa);
    result_.mantissa = token_.substr(start, next_ - start);
  }

  void SkipDigits() {
    while (IsDecimalDigit(Peek())) ++next_;
  }

  void ScanExponent() {
    exponent_mark_ = next_;
    ++next_;
    bool negative = false;
    if (IsSign(Peek())) {
      negative = Peek() == '-';
      ++next_;
    }
    if (Peek() == '$') {
      ++next_;
      ScanHexExponent(negative);
    } else {
      ScanDecimalExponent(negative);
    }
  }

  void ScanDecimalExponent(bool negative) {
    if (!IsDecimalDigit(Peek())) return Fail(RealSyntaxError::kNoExponentDigits);
    int magnitude = 0;
    while (IsDecimalDigit(Peek())) {
      magnitude = magnitude * kDecimalBase + (Peek() - '0');
      if (magnitude > kSaturatedDecimalExponent) magnitude = kSaturatedDecimalExponent;
      ++next_;
    }
    result_.exponent = negative ? -magnitude : magnitude;
  }

  // The digits are a 32-bit pattern; a "-" before the "$" negates it modulo
  // 2^32, so '-$80000000' stays -2^31.
  void ScanHexExponent(bool negative) {
    if (HexDigitValue(Peek()) < 0) return Fail(RealSyntaxError::kNoHexExponentDigits);
    std::uint32_t bits = 0;
    int significant_digits = 0;
    for (int digit = HexDigitValue(Peek()); digit >= 0; digit = HexDigitValue(Peek())) {
      if (bits != 0 || digit != 0) ++significant_digits;
      if (significant_digits > kMaxHexExponentDigits) return Fail(RealSyntaxError::kHexExponentTooWide);
      bits = bits * kHexBase + static_cast<std::uint32_t>(digit);
      ++next_;
    }
    if (negative) bits = 0u - bits;
    result_.exponent = static_cast<std::int32_t>(bits);  // modulo 2^32 since C++20
  }

  void CheckExponentRange() {
    if (result_.exponent < -kRealExponentLimit || result_.exponent > kRealExponentLimit) {
      Fail(RealSyntaxError::kExponentOutOfRange, exponent_mark_);
    }
  }

  std::string_view token_;
  std::size_t next_ = 0;
  std::size_t exponent_mark_ = 0;
  ScannedReal result_;
};

// Powers of ten by which the conversion scales: one step by T[9] when |k| is
// beyond it, then 10^(|k| mod 8) times the T[j] for the set bits of |k| / 8.
constexpr int kLargestPowerIndex = 9;
constexpr int kLargestPowerExponent = 8 << kLargestPowerIndex;  // 4096
constexpr int kPowerStep = 8;
constexpr std::uint64_t kSmallPowersOfTen[kPowerStep] = {1, 10, 100, 1000, 10000, 100000, 1000000, 10000000};

// acc * 10 + d, rounded after each of the two operations.
Extended AccumulateDigitsFrom(Extended acc, std::string_view digits, ExtendedFlags& flags) {
  const Extended ten = ExtendedFromInteger(kDecimalBase);
  for (char c : digits) {
    if (!IsDecimalDigit(c)) continue;  // the point
    acc = Multiply(acc, ten, flags);
    acc = Add(acc, ExtendedFromInteger(static_cast<std::uint64_t>(c - '0')), flags);
  }
  return acc;
}

// The same steps while they are exact. An integer below 2^64 is held
// exactly, so as long as acc * 10 + d stays below 2^64 neither step rounds
// and acc is that integer: the digits are summed in a 64-bit word, and only
// the first digit that would take it beyond goes on in extended arithmetic.
// Exact steps raise no flag, and the integer converts exactly.
Extended AccumulateDigits(std::string_view mantissa, ExtendedFlags& flags) {
  // exact * 10 + digit < 2^64 holds exactly when exact is below kLimit, or
  // equal to it and the digit at most kLimitDigit.
  constexpr std::uint64_t kLargest = std::numeric_limits<std::uint64_t>::max();
  constexpr std::uint64_t kLimit = kLargest / kDecimalBase;
  constexpr std::uint64_t kLimitDigit = kLargest % kDecimalBase;
  std::uint64_t exact = 0;
  std::size_t next = 0;
  for (; next < mantissa.size(); ++next) {
    const char c = mantissa[next];
    if (!IsDecimalDigit(c)) continue;  // the point
    const auto digit = static_cast<std::uint64_t>(c - '0');
    if (exact >= kLimit && (exact > kLimit || digit > kLimitDigit)) break;
    exact = exact * kDecimalBase + digit;
  }
  return AccumulateDigitsFrom(ExtendedFromInteger(exact), mantissa.substr(next), flags);
}

// 10^magnitude for magnitude at most 4096 (and 4096 only through bit 9),
// built from an exact small power and rounded products of the T[j].
Extended PowerOfTen(int magnitude, ExtendedFlags& flags) {
  Extended power = ExtendedFromInteger(kSmallPowersOfTen[magnitude % kPowerStep]);
  const int steps = magnitude / kPowerStep;
  for (int j = 0; j <= kLargestPowerIndex; ++j) {
    if (((steps >> j) & 1) != 0) power = Multiply(power, kPowersOfTenBy8[j], flags);
  }
  return power;
}

// 10^m = 5^m * 2^m is exact in the extended format while 5^m fits the 64-bit
// significand: up to 5^27 = 7450580596923828125 < 2^64.
constexpr int kLargestExactPower = 27;

constexpr Extended ExactPowerOfTen(int m) {
  std::uint64_t five_to_m = 1;
  for (int i = 0; i < m; ++i) five_to_m *= 5;
  const int shift = std::countl_zero(five_to_m);
  constexpr int kTopBit = 63;
  return MakeExtended(false, static_cast<std::uint16_t>(kExtendedExponentBias + kTopBit - shift + m),
                      five_to_m << shift);
}

struct ExactPowersOfTen {
  Extended power[kLargestExactPower + 1];
  constexpr ExactPowersOfTen() {
    for (int m = 0; m <= kLargestExactPower; ++m) power[m] = ExactPowerOfTen(m);
  }
};
constexpr ExactPowersOfTen kExactPowersOfTen;

// The exact powers' significands with their reciprocals, for dividing by them.
struct ExactPowerDivisors {
  std::uint64_t reciprocal[kLargestExactPower + 1] = {};
  constexpr ExactPowerDivisors() {
    for (int m = 0; m <= kLargestExactPower; ++m) reciprocal[m] = ReciprocalOf(kExactPowersOfTen.power[m].significand);
  }
};
constexpr ExactPowerDivisors kExactPowerDivisors;

// Divide(acc, 10^m) for an exact power (m <= 27) and acc +0 or at least 1,
// as every accumulated value is: the quotient lies within 10^-27 and 10^282,
// far inside the normal range, so Divide's steps come down to these. The
// significands' quotient is found as DivideSignificands finds it, with the
// division by multiplications, and rounded to nearest. That needs only the
// bit below it. The exact quotient N / 5^m (times a power of two) of an
// integer N < 2^64 is never halfway between two 64-bit significands: 5^m
// would then divide N, and the quotient would be an integer below 2^64,
// exact. Nor does it round up to a power of two 2^k: it would lie within
// 2^-65 * 2^k below it, making 2^k * 5^m - N (scaled to integers) a positive
// integer below 1. So no tie is broken and no carry leaves the significand.
Extended DivideByExactPower(Extended acc, int m) {
  if (acc.significand == 0) return acc;  // +0 / p = +0
  const Extended power = kExactPowersOfTen.power[m];
  const std::uint64_t divisor = power.significand;
  const std::uint64_t dividend = acc.significand;
  const bool dividend_smaller = dividend < divisor;
  constexpr int kTopBit = 63;
  const Wide shifted = dividend_smaller ? Wide{dividend, 0} : Wide{dividend >> 1, dividend << kTopBit};
  std::uint64_t remainder = 0;
  std::uint64_t quotient = DivideByReciprocal(shifted, divisor, kExactPowerDivisors.reciprocal[m], remainder);
  // Twice the remainder at least the divisor: the bit below the quotient is set.
  if (remainder >= divisor - remainder) ++quotient;
  const int exponent = BiasedExponent(acc) - BiasedExponent(power) + kExtendedExponentBias - (dividend_smaller ? 1 : 0);
  return MakeExtended(false, static_cast<std::uint16_t>(exponent), quotient);
}

// Scales acc by 10^k, each step in extended arithmetic. Beyond 10^4096 the
// steps are by T[9], one at a time: a token of at most 255 bytes needs one at
// most; a longer one with thousands of fraction digits needs more, and after
// three the value is beyond the range or zero.
Extended ScaleByPowerOfTen(Extended acc, int k, ExtendedFlags& flags) {
  while (k > kLargestPowerExponent) {
    acc = Multiply(acc, kPowersOfTenBy8[kLargestPowerIndex], flags);
    k -= kLargestPowerExponent;
  }
  while (k < -kLargestPowerExponent) {
    acc = Divide(acc, kPowersOfTenBy8[kLargestPowerIndex], flags);
    k += kLargestPowerExponent;
  }
  if (k == 0) return acc;
  const Extended power = PowerOfTen(k > 0 ? k : -k, flags);
  return k > 0 ? Multiply(acc, power, flags) : Divide(acc, power, flags);
}

// The same for an accumulated value. Up to |k| = 27 there is no step by T[9]
// and every product PowerOfTen forms is 10^j for some j <= 27, exact and
// raising no flag: the power is the exact one from the table.
Extended ScaleAccumulatedByPowerOfTen(Extended acc, int k, ExtendedFlags& flags) {
  if (k < -kLargestExactPower || k > kLargestExactPower) return ScaleByPowerOfTen(acc, k, flags);
  if (k == 0) return acc;
  return k > 0 ? Multiply(acc, kExactPowersOfTen.power[k], flags) : DivideByExactPower(acc, -k);
}

ConvertedReal Finish(const ScannedReal& scanned, Extended acc, ExtendedFlags flags) {
  if (scanned.negative) acc = Negate(acc);
  // Underflow is no error: a tiny magnitude is a subnormal value or zero.
  return ConvertedReal{acc, (flags & (kFlagOverflow | kFlagInvalid)) == 0};
}

}  // namespace

ScannedReal ScanReal(std::string_view token) { return RealScanner(token).Scan(); }

ConvertedReal ConvertReal(const ScannedReal& scanned) {
  if (scanned.error != RealSyntaxError::kNone) return ConvertedReal{};
  ExtendedFlags flags = 0;
  Extended acc = AccumulateDigits(scanned.mantissa, flags);
  acc = ScaleAccumulatedByPowerOfTen(acc, scanned.exponent - scanned.fraction_digits, flags);
  return Finish(scanned, acc, flags);
}

namespace {

// A plain token has at most kPlainDigits digits in its mantissa, so their
// sum is exact in 64 bits: 10^19 - 1 < 2^64.
constexpr int kPlainDigits = 19;

// The digits are read eight at a time where eight bytes of the token lie
// ahead (on a little-endian machine); the last few, and all on other
// machines, one at a time.
constexpr std::uint64_t kPowersOfTenTo8[kDigitWordBytes + 1] = {1,      10,      100,      1000,     10000,
                                                                 100000, 1000000, 10000000, 100000000};

// Sums the run of digits from `next` into `sum` and counts them in `digits`;
// false once the mantissa has more than kPlainDigits. Inline, so that its
// state stays in registers.
inline bool SumPlainDigits(const char*& next, const char* end, std::uint64_t& sum, int& digits) {
  if constexpr (kDigitWordsInMemoryOrder) {
    while (static_cast<std::size_t>(end - next) >= kDigitWordBytes) {
      std::uint64_t word = 0;
      std::memcpy(&word, next, kDigitWordBytes);
      const int count = LeadingDigitsInWord(word);
      if (count == 0) return true;
      digits += count;
      if (digits > kPlainDigits) return false;
      sum = sum * kPowersOfTenTo8[count] + ValueOfLeadingDigits(word, count);
      next += count;
      if (count < static_cast<int>(kDigitWordBytes)) return true;
    }
  }
  for (; next != end && IsDecimalDigit(*next); ++next) {
    if (++digits > kPlainDigits) return false;
    sum = sum * kDecimalBase + static_cast<std::uint64_t>(*next - '0');
  }
  return true;
}

}  // namespace

bool ConvertPlainRealPrefix(std::string_view bytes, std::size_t& length, Extended& value, bool& is_number) {
  const char* next = bytes.data();
  const char* const end = next + bytes.size();
  bool negative = false;
  if (next != end && IsSign(*next)) negative = *next++ == '-';
  std::uint64_t sum = 0;
  int digits = 0;
  if (!SumPlainDigits(next, end, sum, digits)) return false;
  int fraction_digits = 0;
  if (next != end && *next == '.') {
    ++next;
    const int integer_digits = digits;
    if (!SumPlainDigits(next, end, sum, digits)) return false;
    fraction_digits = digits - integer_digits;
  }
  if (digits == 0) return false;
  int exponent = 0;
  if (next != end && IsExponentMark(*next)) {
    ++next;
    bool exponent_negative = false;
    if (next != end && IsSign(*next)) exponent_negative = *next++ == '-';
    const char* const exponent_digits = next;
    for (; next != end && IsDecimalDigit(*next) && exponent <= kRealExponentLimit; ++next) {
      exponent = exponent * kDecimalBase + (*next - '0');
    }
    if (next == exponent_digits || exponent > kRealExponentLimit) return false;
    if (exponent_negative) exponent = -exponent;
  }
  // What ConvertReal makes of the same token: the digits' sum is exact, so
  // AccumulateDigits gives it converted, and the scaling and Finish's steps
  // are its own.
  ExtendedFlags flags = 0;
  const Extended acc = ScaleAccumulatedByPowerOfTen(ExtendedFromInteger(sum), exponent - fraction_digits, flags);
  value = negative ? Negate(acc) : acc;
  is_number = (flags & (kFlagOverflow | kFlagInvalid)) == 0;
  length = static_cast<std::size_t>(next - bytes.data());
  return true;
}

ConvertedReal ConvertRealToken(std::string_view token) {
  std::size_t length = 0;
  ConvertedReal plain;
  if (ConvertPlainRealPrefix(token, length, plain.value, plain.is_number) && length == token.size()) return plain;
  return ConvertReal(ScanReal(token));
}

ConvertedReal ConvertRealStepByStep(const ScannedReal& scanned) {
  if (scanned.error != RealSyntaxError::kNone) return ConvertedReal{};
  ExtendedFlags flags = 0;
  Extended acc = AccumulateDigitsFrom(ExtendedFromInteger(0), scanned.mantissa, flags);
  acc = ScaleByPowerOfTen(acc, scanned.exponent - scanned.fraction_digits, flags);
  return Finish(scanned, acc, flags);
}

}  // namespace realcheck
