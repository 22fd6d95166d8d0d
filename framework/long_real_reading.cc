/*
 * Scans a real number's token one character at a time with a state machine, so the token may be
 * cut into pieces at any point. Start resets the state, Feed passes each character to Take, and
 * Finish turns what was kept into a ScannedReal for ConvertReal. Only the sign, the digits from
 * the first nonzero one on, the count of fraction digits and the exponent are kept. A token that
 * stops in a state that is not a complete number gives an empty ConvertedReal.
 */
#include "framework/long_real_reading.h"

#include "framework/decimal_digits.h"

namespace realcheck {

namespace {

constexpr int kLongHexBase = 16;
// A 32-bit value has at most this many significant hexadecimal digits.
constexpr int kLongHexDigits = 8;

// The value of a hexadecimal digit, or -1 for any other character.
int LongHexDigitValue(char c) {
  if (IsDecimalDigit(c)) return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

bool IsLongRealSign(char c) { return c == '+' || c == '-'; }
bool IsLongRealExponentMark(char c) { return c == 'E' || c == 'e'; }

}  // namespace

void LongRealReader::Start() {
  state_ = State::kStart;
  negative_ = false;
  exponent_negative_ = false;
  digits_overflow_ = false;
  fraction_digits_ = 0;
  decimal_exponent_ = 0;
  hex_bits_ = 0;
  hex_significant_digits_ = 0;
  // digits_ needs no clearing, since only its first digit_count_ characters are ever read.
  digit_count_ = 0;
}

void LongRealReader::Feed(std::string_view piece) {
  for (const char c : piece) {
    if (state_ == State::kError) return;
    Take(c);
  }
}

void LongRealReader::TakeMantissaDigit(char c, bool fraction) {
  // Counted before leading zeros are dropped, because they still shift the value: "0.05" keeps the
  // digit "5" with a count of 2.
  if (fraction && fraction_digits_ < kSaturatedDecimalExponent) ++fraction_digits_;
  if (digit_count_ == 0 && c == '0') return;  // the value stays exactly zero
  if (digit_count_ == kLongRealDigits) {
    digits_overflow_ = true;
    return;
  }
  digits_[digit_count_++] = c;
}

void LongRealReader::TakeHexDigit(int value) {
  // Leading zeros are free, so "$0000000001" is 1, while a ninth significant digit is refused
  // before it could push bits out of the 32.
  if (hex_bits_ != 0 || value != 0) ++hex_significant_digits_;
  if (hex_significant_digits_ > kLongHexDigits) {
    state_ = State::kError;
    return;
  }
  hex_bits_ = hex_bits_ * kLongHexBase + static_cast<std::uint32_t>(value);
  state_ = State::kHexExponent;
}

// ScanReal's grammar, one character at a time.
void LongRealReader::Take(char c) {
  const bool digit = IsDecimalDigit(c);
  switch (state_) {
    case State::kStart:
      // A sign is taken only here; a second one reaches the kSign case and is an error.
      if (IsLongRealSign(c)) {
        negative_ = c == '-';
        state_ = State::kSign;
        return;
      }
      [[fallthrough]];
    case State::kSign:
      if (digit) {
        TakeMantissaDigit(c, false);
        state_ = State::kIntegerDigits;
      } else {
        state_ = c == '.' ? State::kFraction : State::kError;
      }
      return;
    case State::kIntegerDigits:
      if (digit) {
        TakeMantissaDigit(c, false);
      } else if (c == '.') {
        state_ = State::kFraction;
      } else {
        state_ = IsLongRealExponentMark(c) ? State::kExponentMark : State::kError;
      }
      return;
    case State::kFraction:
      if (digit) {
        TakeMantissaDigit(c, true);
      } else {
        state_ = IsLongRealExponentMark(c) ? State::kExponentMark : State::kError;
      }
      return;
    case State::kExponentMark:
      if (IsLongRealSign(c)) {
        exponent_negative_ = c == '-';
        state_ = State::kExponentSign;
        return;
      }
      [[fallthrough]];
    case State::kExponentSign:
      // Decimal digits enter below this test, so a "$" after one, as in "1e5$", is an error.
      if (c == '$') {
        state_ = State::kHexMark;
        return;
      }
      [[fallthrough]];
    case State::kDecimalExponent:
      if (!digit) {
        state_ = State::kError;
        return;
      }
      decimal_exponent_ = decimal_exponent_ * kDecimalBase + (c - '0');
      // Clamping after each digit keeps a long exponent from growing without bound.
      if (decimal_exponent_ > kSaturatedDecimalExponent) decimal_exponent_ = kSaturatedDecimalExponent;
      state_ = State::kDecimalExponent;
      return;
    case State::kHexMark:
    case State::kHexExponent: {
      const int value = LongHexDigitValue(c);
      if (value < 0) {
        state_ = State::kError;
        return;
      }
      TakeHexDigit(value);
      return;
    }
    case State::kError:
      return;
  }
}

ConvertedReal LongRealReader::Finish() const {
  std::int32_t exponent = 0;
  switch (state_) {
    case State::kIntegerDigits:
    case State::kFraction:
      break;
    case State::kDecimalExponent:
      exponent = exponent_negative_ ? -decimal_exponent_ : decimal_exponent_;
      break;
    case State::kHexExponent: {
      // A "-" before the "$" negates the 32-bit pattern modulo 2^32.
      const std::uint32_t bits = exponent_negative_ ? 0u - hex_bits_ : hex_bits_;
      // The pattern is read as two's complement: "$FFFFFFFF" is -1, and "-$FFFFFFFF" is 1.
      exponent = static_cast<std::int32_t>(bits);
      break;
    }
    // The token ended too early, as "", "-", "1e" or "1e$" do, or met a wrong character.
    default:
      return ConvertedReal{};
  }
  if (exponent < -kRealExponentLimit || exponent > kRealExponentLimit || digits_overflow_) return ConvertedReal{};
  ScannedReal scanned;
  scanned.negative = negative_;
  // A view into digits_, valid until the next Start or Feed: "1.50" gives "150" with 2 fraction
  // digits, and a zero gives an empty mantissa.
  scanned.mantissa = std::string_view(digits_, digit_count_);
  scanned.fraction_digits = fraction_digits_;
  scanned.exponent = exponent;
  return ConvertReal(scanned);
}

}  // namespace realcheck
