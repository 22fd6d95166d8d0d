#pragma once

#include <cstdint>
#include <string_view>

#include "realcheck/strict_stream.h"

// The canonical forms of numbers in strict reading, and the exact comparison
// of decimal texts that range checks use. Pure functions of a token: the
// strict stream finds the token and decides what a fault means.

namespace realcheck {

// Why a token is not a canonical number (integer or real).
enum class NumberFault : std::uint8_t {
  kNone,
  kMalformed,     // not a number of the form at all: "", "-", "1a", "1.", ".5", "1.2.3"
  kPlusSign,      // a "+" before the number: "+7"
  kLeadingZero,   // a zero before other digits of the whole part: "007", "-01.5"
  kNegativeZero,  // a minus before a zero value: "-0", "-0.00"
  kExponent,      // an exponent where the form allows none: "1e5"
  kDecimals,      // digits after the point outside the form's bounds: "3.14159" with at most 4
};

// Longest token of a signed 64-bit integer: "-9223372036854775808".
inline constexpr std::size_t kLongestInteger64 = 20;

// A canonical integer: an optional "-", then "0" alone or a digit 1 to 9 and
// more digits, nothing else; no "-0". `value` is set when the fault is kNone
// and the value fits in 64 bits; `fits` tells whether it did.
NumberFault ParseStrictInteger(std::string_view token, std::int64_t& value, bool& fits);

// The form of a canonical integer of any length (the big-integer form).
NumberFault CheckStrictIntegerForm(std::string_view token);

// -1, 0 or 1 as the canonical integer a is below, equal to or above b.
int CompareIntegerTexts(std::string_view a, std::string_view b);

// A decimal number's parts, views into its text: value =
// (-1)^negative × whole.fraction × 10^exponent.
struct DecimalParts {
  bool negative = false;
  std::string_view whole;     // the digits before the point
  std::string_view fraction;  // the digits after the point
  // Saturated at ±kSaturatedExponent: every exponent beyond lies out of any
  // range a text of at most 255 characters can state.
  std::int64_t exponent = 0;
};

inline constexpr std::int64_t kSaturatedExponent = 1'000'000'000'000'000;

// A real in the canonical form `form` states:
//   "-"? ("0" | [1-9][0-9]*) ("." [0-9]+)? ([eE] [+-]? [0-9]+)?
// the exponent only where the form allows one, the digits after the point
// within its bounds, no minus before a zero value.
NumberFault ParseStrictReal(std::string_view token, const RealForm& form, DecimalParts& parts);

// A bound the jury writes: an optional sign, digits with at most one point
// (at least one digit), an optional exponent "e" or "E" with an optional
// sign and digits. False for any other text.
bool ParseDecimalBound(std::string_view text, DecimalParts& parts);

// -1, 0 or 1 as a is below, equal to or above b, exactly; -0 equals 0.
int CompareDecimals(const DecimalParts& a, const DecimalParts& b);

// Whether |number| < 1.
bool IsBelowOne(const DecimalParts& number);

}  // namespace realcheck
