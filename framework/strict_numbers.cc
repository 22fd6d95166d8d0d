/*
 * Judges number tokens by their characters and compares decimals digit by digit, without floating
 * point, so range checks stay exact at any length. The parsers walk a token with a shared position
 * `at` and leave views into the caller's text, which must outlive the parts. The strict parsers
 * report a malformed token before any finer fault; ParseDecimalBound is the lenient counterpart.
 * CompareDecimals then works on parsed parts through Significand, which makes different spellings
 * of one value compare equal.
 */
#include "framework/strict_numbers.h"

#include <cstddef>

#include "framework/decimal_digits.h"

namespace realcheck {

namespace {

// The digits at `at`, moved past.
std::string_view TakeDigits(std::string_view text, std::size_t& at) {
  const std::size_t start = at;
  while (at < text.size() && IsDecimalDigit(text[at])) ++at;
  return text.substr(start, at - start);
}

// True for no digits as well, so a missing fraction counts as zero.
bool AllZeros(std::string_view digits) { return digits.find_first_not_of('0') == std::string_view::npos; }

// The whole part of a canonical number: "0" alone, or digits without a
// leading zero; after an optional "-" and never a "+".
NumberFault TakeCanonicalWhole(std::string_view token, std::size_t& at, bool& negative, std::string_view& whole) {
  if (at < token.size() && token[at] == '+') return NumberFault::kPlusSign;
  negative = at < token.size() && token[at] == '-';
  if (negative) ++at;
  whole = TakeDigits(token, at);
  if (whole.empty()) return NumberFault::kMalformed;
  // Leading zeros are left to the callers, which look for them once the whole token has proved
  // well formed: "007x" is malformed, not a leading-zero fault.
  return NumberFault::kNone;
}

// An exponent's digits as a value, saturated.
std::int64_t SaturatedValue(std::string_view digits) {
  std::int64_t value = 0;
  for (char digit : digits) {
    value = value * 10 + (digit - '0');
    // Stopping here keeps the arithmetic within 64 bits: the value before each step is below
    // 10^15, so the next is below 10^16. It also lets the caller negate the result without
    // overflow.
    if (value >= kSaturatedExponent) return kSaturatedExponent;
  }
  return value;
}

// Takes "e" or "E", an optional sign and at least one digit; false when the
// exponent is malformed.
bool TakeExponent(std::string_view text, std::size_t& at, std::int64_t& exponent) {
  ++at;  // the "e" or "E"
  bool negative = false;
  if (at < text.size() && (text[at] == '+' || text[at] == '-')) negative = text[at++] == '-';
  const std::string_view digits = TakeDigits(text, at);
  if (digits.empty()) return false;
  exponent = SaturatedValue(digits);
  if (negative) exponent = -exponent;
  return true;
}

bool IsExponentLetter(std::string_view text, std::size_t at) {
  return at < text.size() && (text[at] == 'e' || text[at] == 'E');
}

// A decimal's significant digits, whole and fraction joined without the
// leading zeros, and the place of its point: value = 0.DIGITS × 10^point.
class Significand {
 public:
  explicit Significand(const DecimalParts& parts) : parts_(parts) {
    const std::size_t total = parts.whole.size() + parts.fraction.size();
    while (skipped_ < total && DigitAt(skipped_) == '0') ++skipped_;
    size_ = total - skipped_;
    // For "0.0012" the whole part has 1 digit and 3 zeros are skipped, so the point is 1 - 3 = -2
    // and the value is 0.12 × 10^-2.
    point_ = static_cast<std::int64_t>(parts.whole.size()) - static_cast<std::int64_t>(skipped_) + parts.exponent;
  }
  bool IsZero() const { return size_ == 0; }
  std::int64_t Point() const { return point_; }
  // The significant digit `index`, '0' past the last.
  char Digit(std::size_t index) const { return index < size_ ? DigitAt(skipped_ + index) : '0'; }
  std::size_t Size() const { return size_; }

 private:
  char DigitAt(std::size_t index) const {
    return index < parts_.whole.size() ? parts_.whole[index] : parts_.fraction[index - parts_.whole.size()];
  }

  // A reference, not a copy: the parts must outlive the Significand.
  const DecimalParts& parts_;
  std::size_t skipped_ = 0;
  std::size_t size_ = 0;
  std::int64_t point_ = 0;
};

// -1, 0 or 1 as |a| is below, equal to or above |b|.
int CompareSignificands(const Significand& a, const Significand& b) {
  // Zeros are settled first because their points mean nothing: "0" gives point 0 and "0.00" gives
  // -2, yet they are equal.
  if (a.IsZero() || b.IsZero()) return a.IsZero() == b.IsZero() ? 0 : (a.IsZero() ? -1 : 1);
  // Both first digits are nonzero here, so the larger point decides alone: 9.9 is 0.99 × 10^1 and
  // stays below 10, which is 0.10 × 10^2.
  if (a.Point() != b.Point()) return a.Point() < b.Point() ? -1 : 1;
  const std::size_t longer = a.Size() > b.Size() ? a.Size() : b.Size();
  // Running to the longer size with '0' past the end makes "1.5" and "1.50" equal.
  for (std::size_t i = 0; i < longer; ++i) {
    if (a.Digit(i) != b.Digit(i)) return a.Digit(i) < b.Digit(i) ? -1 : 1;
  }
  return 0;
}

}  // namespace

NumberFault CheckStrictIntegerForm(std::string_view token) {
  std::size_t at = 0;
  bool negative = false;
  std::string_view digits;
  const NumberFault whole = TakeCanonicalWhole(token, at, negative, digits);
  if (whole != NumberFault::kNone) return whole;
  if (at != token.size()) return NumberFault::kMalformed;
  if (digits.size() > 1 && digits[0] == '0') return NumberFault::kLeadingZero;
  // Longer runs of zeros have already returned as leading zeros, so this catches just "-0".
  if (negative && AllZeros(digits)) return NumberFault::kNegativeZero;
  return NumberFault::kNone;
}

NumberFault ParseStrictInteger(std::string_view token, std::int64_t& value, bool& fits) {
  const NumberFault fault = CheckStrictIntegerForm(token);
  fits = false;
  if (fault != NumberFault::kNone) return fault;
  const bool negative = token[0] == '-';
  const std::string_view digits = token.substr(negative ? 1 : 0);
  // The magnitude of the most negative value is one more than the largest.
  const std::uint64_t limit = negative ? std::uint64_t{1} << 63 : (std::uint64_t{1} << 63) - 1;
  std::uint64_t magnitude = 0;
  for (char digit : digits) {
    const auto d = static_cast<std::uint64_t>(digit - '0');
    // Tests before multiplying, so the magnitude cannot wrap. At 922337203685477580 a next digit 8
    // passes for a negative number, but for a positive one the bound is 922337203685477579 and it
    // fails. The form is still right, hence kNone with `fits` false and `value` untouched.
    if (magnitude > (limit - d) / 10) return NumberFault::kNone;
    magnitude = magnitude * 10 + d;
  }
  fits = true;
  // Negating in unsigned arithmetic also covers the magnitude 2^63, which has no positive signed
  // counterpart.
  value = negative ? static_cast<std::int64_t>(~magnitude + 1) : static_cast<std::int64_t>(magnitude);
  return NumberFault::kNone;
}

int CompareIntegerTexts(std::string_view a, std::string_view b) {
  const bool a_negative = !a.empty() && a[0] == '-';
  const bool b_negative = !b.empty() && b[0] == '-';
  if (a_negative != b_negative) return a_negative ? -1 : 1;
  // Canonical digits: the longer is the larger; of the same length, the first difference decides.
  int magnitude = 0;
  // Both texts carry a minus or neither does, so whole lengths compare like digit counts. "-12" is
  // longer than "-5", giving magnitude 1, which the last line turns into -1.
  if (a.size() != b.size()) {
    magnitude = a.size() < b.size() ? -1 : 1;
  } else {
    const int order = a.compare(b);
    magnitude = order < 0 ? -1 : (order > 0 ? 1 : 0);
  }
  return a_negative ? -magnitude : magnitude;
}

NumberFault ParseStrictReal(std::string_view token, const RealForm& form, DecimalParts& parts) {
  // Clears what an earlier parse left; after a fault the parts may be only partly filled.
  parts = DecimalParts{};
  std::size_t at = 0;
  const NumberFault whole = TakeCanonicalWhole(token, at, parts.negative, parts.whole);
  if (whole != NumberFault::kNone) return whole;
  if (at < token.size() && token[at] == '.') {
    ++at;
    parts.fraction = TakeDigits(token, at);
    if (parts.fraction.empty()) return NumberFault::kMalformed;
  }
  bool has_exponent = false;
  if (IsExponentLetter(token, at)) {
    has_exponent = true;
    if (!TakeExponent(token, at, parts.exponent)) return NumberFault::kMalformed;
  }
  if (at != token.size()) return NumberFault::kMalformed;
  // From here on the token is a well-formed number, and the first rule broken names the fault:
  // "-0.00" with at most one decimal gives kDecimals, not kNegativeZero.
  if (parts.whole.size() > 1 && parts.whole[0] == '0') return NumberFault::kLeadingZero;
  if (has_exponent && !form.exponent) return NumberFault::kExponent;
  const auto decimals = static_cast<int>(parts.fraction.size());
  if (decimals < form.min_decimals || decimals > form.max_decimals) return NumberFault::kDecimals;
  if (parts.negative && AllZeros(parts.whole) && AllZeros(parts.fraction)) return NumberFault::kNegativeZero;
  return NumberFault::kNone;
}

bool ParseDecimalBound(std::string_view text, DecimalParts& parts) {
  parts = DecimalParts{};
  std::size_t at = 0;
  if (at < text.size() && (text[at] == '+' || text[at] == '-')) parts.negative = text[at++] == '-';
  parts.whole = TakeDigits(text, at);
  if (at < text.size() && text[at] == '.') {
    ++at;
    parts.fraction = TakeDigits(text, at);
  }
  // One side of the point is enough, so ".5" and "5." are bounds although ParseStrictReal refuses
  // both.
  if (parts.whole.empty() && parts.fraction.empty()) return false;
  if (IsExponentLetter(text, at) && !TakeExponent(text, at, parts.exponent)) return false;
  return at == text.size();
}

int CompareDecimals(const DecimalParts& a, const DecimalParts& b) {
  const Significand a_digits(a);
  const Significand b_digits(b);
  // A minus before zero is ignored, or "-0" would rank below "0".
  const bool a_negative = a.negative && !a_digits.IsZero();
  const bool b_negative = b.negative && !b_digits.IsZero();
  if (a_negative != b_negative) return a_negative ? -1 : 1;
  const int magnitude = CompareSignificands(a_digits, b_digits);
  return a_negative ? -magnitude : magnitude;
}

bool IsBelowOne(const DecimalParts& number) {
  // Works on a copy without the sign, so -0.5 counts as below one and -3 does not. TakeReal uses
  // the answer to tell a number too small to convert, which becomes zero, from one too large.
  DecimalParts magnitude = number;
  magnitude.negative = false;
  return CompareDecimals(magnitude, DecimalParts{false, "1", "", 0}) < 0;
}

}  // namespace realcheck
