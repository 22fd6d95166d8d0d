#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "framework/real_reading.h"

namespace realcheck {

// A real number's token of any length, read in pieces of any size to the
// result ConvertReal(ScanReal(token)) gives for the whole token, in fixed
// memory.
//
// The digits before the first nonzero one leave the accumulated value at
// exactly zero, so only the count of those after the point is kept. From the
// first nonzero digit on, every digit is a step that at least multiplies the
// value by ten: beyond kLongRealDigits of them the steps overflow whatever
// follows, and the token is no number. The count of fraction digits stops at
// kSaturatedDecimalExponent, beyond which the scaling has taken any value
// the digits can make to zero before the count runs out.
inline constexpr std::size_t kLongRealDigits = 5000;

class LongRealReader {
 public:
  void Start();
  void Feed(std::string_view piece);
  // The conversion of everything fed; Start must come before another token.
  ConvertedReal Finish() const;

 private:
  enum class State : std::uint8_t {
    kStart,           // nothing yet
    kSign,            // a sign
    kIntegerDigits,   // a number: digits before any point
    kFraction,        // a number: the point, and the digits after it
    kExponentMark,    // "e" or "E"
    kExponentSign,    // "e-"
    kDecimalExponent, // a number: decimal exponent digits
    kHexMark,         // "e$" or "e-$"
    kHexExponent,     // a number: hexadecimal exponent digits
    kError,
  };

  void Take(char c);
  void TakeMantissaDigit(char c, bool fraction);
  void TakeHexDigit(int value);

  State state_ = State::kStart;
  bool negative_ = false;
  bool exponent_negative_ = false;
  bool digits_overflow_ = false;
  int fraction_digits_ = 0;
  int decimal_exponent_ = 0;  // the magnitude, saturated as ScanReal saturates it
  std::uint32_t hex_bits_ = 0;
  int hex_significant_digits_ = 0;
  std::size_t digit_count_ = 0;
  char digits_[kLongRealDigits] = {};
};

}  // namespace realcheck
