#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "realcheck/extended.h"

namespace realcheck {

// Reading a real number from a token happens in two steps joined by
// ScannedReal: ScanReal decides the syntax only, ConvertReal does only the
// arithmetic. Both work on a token alone; whoever reads the token decides what
// a fault means.
//
// The syntax: an optional sign, a mantissa of digits with at most one point
// (at least one digit or the point), then optionally "E" or "e", an optional
// sign, and either decimal digits or "$" and hexadecimal digits read as a
// 32-bit two's-complement value. The exponent must lie in -4998 to 4998.

// Why a token is not a number.
enum class RealSyntaxError : std::uint8_t {
  kNone,                 // the token is a number: '1', '.', '-.e5'
  kNoMantissa,           // no digit and no point after the sign: '', '+', 'e5', '+e5', 'inf'
  kRepeatedSign,         // a second sign before the mantissa: '--1', '+-1'
  kNoExponentDigits,     // nothing usable after "e" and its sign: '1e', '1e+', '1ex', '1e+-1'
  kNoHexExponentDigits,  // no hexadecimal digit after "$": '1E$', '1e$x', '1e$-1'
  kHexExponentTooWide,   // more than 32 significant bits after "$": '1e$100000000'
  kTrailingCharacters,   // a character left over after a complete number: '1e5x', '1,5', '0x1p3'
  kExponentOutOfRange,   // the exponent lies outside -4998 to 4998: '0e4999', '1e$FFFF'
};

// The largest exponent magnitude a number may have.
inline constexpr int kRealExponentLimit = 4998;

// A decimal exponent's magnitude stops growing here: every value beyond the
// limit is equally out of range, and so no digit string can overflow an int.
inline constexpr int kSaturatedDecimalExponent = 100000;

struct ScannedReal {
  RealSyntaxError error = RealSyntaxError::kNone;
  // For an error: the index in the token of the character where it was found
  // (the token's length when the token ended too early); for
  // kExponentOutOfRange the index of the "E" or "e".
  std::size_t error_position = 0;

  bool negative = false;
  // The mantissa as it stands in the token: digits and at most one point.
  // A view into the token, valid as long as the token is.
  std::string_view mantissa;
  int fraction_digits = 0;  // digits after the point
  // The exponent's value: a hexadecimal one exactly as 32 bits read, a decimal
  // one saturated at kSaturatedDecimalExponent in magnitude; 0 when absent.
  std::int32_t exponent = 0;
};

// Decides whether the whole token is a number and splits it into its parts.
// The scan goes from left to right and stops at the first fault it meets; the
// exponent's range is checked once the token has been consumed.
ScannedReal ScanReal(std::string_view token);

struct ConvertedReal {
  Extended value;
  bool is_number = false;  // false for a syntax error, or when a step overflowed or was invalid
};

// Computes the value in extended arithmetic by the fixed steps that decide the
// last bit: per digit acc := acc * 10 and acc := acc + d, each rounded; then
// one multiplication or division by a power of ten built from 10^(|k| mod 8)
// and the rounded powers kPowersOfTenBy8 (for |k| beyond 4096 first steps by
// kPowersOfTenBy8[9], one at a time); the sign last.
//
// The steps are the rule; they are taken faster where that gives the same
// bits: the digits' steps are exact while the value stays below 2^64, so
// those digits are summed in a 64-bit integer, and a power up to 10^27 is
// exact, so it comes from a table instead of its products.
ConvertedReal ConvertReal(const ScannedReal& scanned);

// ConvertReal(ScanReal(token)) for the whole token, faster where the token is
// plain: an optional sign, at most 19 significant digits around an optional
// point, and an optional decimal exponent within the range are read and
// summed in one pass, then scaled by ConvertReal's own steps. Any other token
// takes the two steps.
ConvertedReal ConvertRealToken(std::string_view token);

// The plain number at the start of `bytes`, if one starts there: true with
// its length and ConvertReal's result for it (`value`, `is_number`). A token
// that is that number alone converts to that result; what follows it decides
// whether it is. The result comes in two parts so that it stays in registers.
bool ConvertPlainRealPrefix(std::string_view bytes, std::size_t& length, Extended& value, bool& is_number);

// The same conversion with every step taken one by one in extended
// arithmetic, as the rule states it: the reference ConvertReal is tested
// against.
ConvertedReal ConvertRealStepByStep(const ScannedReal& scanned);

}  // namespace realcheck
