#include "framework/real_reading.h"

namespace realcheck {

namespace {

constexpr int kDecimalBase = 10;
constexpr int kHexBase = 16;
// A 32-bit value has at most this many significant hexadecimal digits.
constexpr int kMaxHexExponentDigits = 8;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The value of a hexadecimal digit, or -1 for any other character.
int HexDigitValue(char c) {
  if (IsDigit(c)) return c - '0';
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
    while (IsDigit(Peek())) ++next_;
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
    if (!IsDigit(Peek())) return Fail(RealSyntaxError::kNoExponentDigits);
    int magnitude = 0;
    while (IsDigit(Peek())) {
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
Extended AccumulateDigits(std::string_view mantissa, ExtendedFlags& flags) {
  const Extended ten = ExtendedFromInteger(kDecimalBase);
  Extended acc = ExtendedFromInteger(0);
  for (char c : mantissa) {
    if (!IsDigit(c)) continue;  // the point
    acc = Multiply(acc, ten, flags);
    acc = Add(acc, ExtendedFromInteger(static_cast<std::uint64_t>(c - '0')), flags);
  }
  return acc;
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

// Scales acc by 10^k.
Extended ScaleByPowerOfTen(Extended acc, int k, ExtendedFlags& flags) {
  if (k > kLargestPowerExponent) {
    acc = Multiply(acc, kPowersOfTenBy8[kLargestPowerIndex], flags);
    k -= kLargestPowerExponent;
  } else if (k < -kLargestPowerExponent) {
    acc = Divide(acc, kPowersOfTenBy8[kLargestPowerIndex], flags);
    k += kLargestPowerExponent;
  }
  if (k == 0) return acc;
  const Extended power = PowerOfTen(k > 0 ? k : -k, flags);
  return k > 0 ? Multiply(acc, power, flags) : Divide(acc, power, flags);
}

}  // namespace

ScannedReal ScanReal(std::string_view token) { return RealScanner(token).Scan(); }

ConvertedReal ConvertReal(const ScannedReal& scanned) {
  ConvertedReal result;
  if (scanned.error != RealSyntaxError::kNone) return result;
  ExtendedFlags flags = 0;
  Extended acc = AccumulateDigits(scanned.mantissa, flags);
  acc = ScaleByPowerOfTen(acc, scanned.exponent - scanned.fraction_digits, flags);
  if (scanned.negative) acc = Negate(acc);
  // Underflow is no error: a tiny magnitude is a subnormal value or zero.
  result.value = acc;
  result.is_number = (flags & (kFlagOverflow | kFlagInvalid)) == 0;
  return result;
}

}  // namespace realcheck
