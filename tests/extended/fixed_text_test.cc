// Real numbers in fixed-point notation, exactly: hand-derived cases on every
// platform (the x87 build compares with the C library's printf as well).

#include "framework/fixed_text.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <string>

#include "realcheck/extended.h"

using namespace realcheck;

namespace {

// The extended format stores the leading 1 of a normal number explicitly, as this bit of the
// significand.
constexpr std::uint64_t kTopBit = std::uint64_t{1} << 63;

// 2^power, exactly.
Extended PowerOfTwo(int power) { return MakeExtended(false, static_cast<std::uint16_t>(kExtendedExponentBias + power), kTopBit); }

// (numerator / 2^shift), for numerator below 2^63.
Extended Dyadic(bool negative, std::uint64_t numerator, int shift) {
  // Finds the highest set bit, so the numerator must not be zero: the loop would then have no bit
  // to stop at.
  int top = 63;
  while ((numerator >> top & 1u) == 0) --top;
  // For 5 / 2^1 = 2.5, top is 2, so the exponent is 2 - 1 = 1 and the significand is 5 shifted
  // left by 61, which reads as 1.25; 1.25 * 2^1 = 2.5.
  return MakeExtended(negative, static_cast<std::uint16_t>(kExtendedExponentBias + top - shift), numerator << (63 - top));
}

// The length reported by FormatFixed delimits the text, so no terminator is needed. A refused
// value becomes "(none)", which lets the table list refusals beside ordinary results.
std::string Fixed(Extended value, int decimals) {
  char text[kMaxFixedTextLength];
  std::size_t length = 0;
  if (!FormatFixed(value, decimals, text, length)) return "(none)";
  return std::string(text, length);
}

struct Case {
  const char* what;
  Extended value;
  int decimals;
  const char* text;
};

// Values are assembled from sign, exponent and significand, so no conversion from double can blur
// a tie or the last bit.
const Case kCases[] = {
    {"zero", MakeExtended(false, 0, 0), 0, "0"},
    {"zero with decimals", MakeExtended(false, 0, 0), 3, "0.000"},
    {"negative zero has no sign", MakeExtended(true, 0, 0), 2, "0.00"},
    {"one", PowerOfTwo(0), 1, "1.0"},
    {"2^64", PowerOfTwo(64), 0, "18446744073709551616"},
    {"a tie rounds to even: 2.5", Dyadic(false, 5, 1), 0, "2"},
    {"a tie rounds to even: 3.5", Dyadic(false, 7, 1), 0, "4"},
    {"a tie rounds to even: 0.5", Dyadic(false, 1, 1), 0, "0"},
    {"a tie at the second decimal: 0.125", Dyadic(false, 1, 3), 2, "0.12"},
    {"and 0.375", Dyadic(false, 3, 3), 2, "0.38"},
    {"a negative tie: -1.25", Dyadic(true, 5, 2), 1, "-1.2"},
    {"above a tie rounds up: 0.1250000000000000000271", MakeExtended(false, kExtendedExponentBias - 3, kTopBit | 1), 2,
     "0.13"},
    {"a negative value that rounds to zero has no sign", Dyadic(true, 1, 10), 2, "0.00"},
    {"one decimal short of the value: 1/1024", Dyadic(false, 1, 10), 10, "0.0009765625"},
    {"every digit of 1/1024 and zeros after it", Dyadic(false, 1, 10), 30, "0.000976562500000000000000000000"},
    {"1/1024 cut just past its last digit rounds", Dyadic(false, 1, 10), 9, "0.000976562"},
    {"the smallest denormal", MakeExtended(false, 0, 1), 30, "0.000000000000000000000000000000"},
    {"a value just under one at 0 decimals", MakeExtended(false, kExtendedExponentBias - 1, ~std::uint64_t{0}), 0,
     "1"},
    {"nine digits carry into a tenth", Dyadic(false, 999999999, 0), 0, "999999999"},
    {"2^30 + 0.5 at no decimals: ties to even", Dyadic(false, (std::uint64_t{1} << 31) + 1, 1), 0, "1073741824"},
    {"an infinity has no digits", MakeExtended(false, kExtendedMaxBiasedExponent, kTopBit), 2, "(none)"},
    {"nor a NaN", MakeExtended(true, kExtendedMaxBiasedExponent, kTopBit | 1), 2, "(none)"},
    {"nor negative decimals", PowerOfTwo(0), -1, "(none)"},
    {"nor more than the most decimals", PowerOfTwo(0), kMaxFixedDecimals + 1, "(none)"},
    {"the most decimals", PowerOfTwo(0), kMaxFixedDecimals, "1.000000000000000000000000000000"},
};

TEST(FixedText, DigitsOfTheValueRoundedOnceToNearestEven) {
  for (const Case& c : kCases) EXPECT_EQ(Fixed(c.value, c.decimals), c.text) << c.what;
}

TEST(FixedText, TheLargestValueHasAllItsDigits) {
  // The exponent just below that of infinity with every significand bit set is the largest finite
  // value. The minus sign and the most decimals then make the longest possible text, which must
  // fill the buffer exactly.
  const Extended largest = MakeExtended(true, kExtendedMaxBiasedExponent - 1, ~std::uint64_t{0});
  const std::string text = Fixed(largest, kMaxFixedDecimals);
  ASSERT_EQ(text.size(), kMaxFixedTextLength);
  EXPECT_EQ(text.substr(0, 21), "-11897314953572317650");
  // 36 is the six characters of "70240." plus 30 decimals, so it has to change together with
  // kMaxFixedDecimals.
  EXPECT_EQ(text.substr(text.size() - 36), "70240." + std::string(kMaxFixedDecimals, '0'));
}

TEST(FixedText, DoublesConvertExactly) {
  EXPECT_EQ(ExtendedFromDouble(1.0), PowerOfTwo(0));
  EXPECT_EQ(ExtendedFromDouble(-0.375), Dyadic(true, 3, 3));
  EXPECT_EQ(ExtendedFromDouble(-0.0), MakeExtended(true, 0, 0));
  // This and the next value are denormal as doubles but normal in the wider exponent range, so the
  // conversion has to move their leading bit to the top.
  EXPECT_EQ(ExtendedFromDouble(DBL_TRUE_MIN), PowerOfTwo(-1074));
  EXPECT_EQ(ExtendedFromDouble(DBL_MIN / 2), PowerOfTwo(-1023));
  // The 53 significant bits of a double sit at the top of the 64, leaving 11 zero bits below.
  EXPECT_EQ(ExtendedFromDouble(DBL_MAX), MakeExtended(false, kExtendedExponentBias + 1023, ~std::uint64_t{0} << 11));
  // These are the digits of the double nearest to 0.1, which lies slightly above it.
  EXPECT_EQ(Fixed(ExtendedFromDouble(0.1), 30), "0.100000000000000005551115123126");
  EXPECT_EQ(BiasedExponent(ExtendedFromDouble(1.0 / 0.0)), kExtendedMaxBiasedExponent);
}

}  // namespace
