/*
 * Feeds literal tokens to ScanReal and checks the parts it splits a number into, or the error and
 * position it gives for a token it refuses. Two tables drive the main checks: an accepted row is
 * compared with the result field by field, a rejected row by error and position alone. The later
 * tests cover what those rows do not show: that the mantissa is a view, how an exponent saturates
 * or wraps, and that a long mantissa stays whole. The tests share nothing but constant tables, so
 * their order does not matter.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "framework/real_reading.h"

using namespace realcheck;

namespace {

using E = RealSyntaxError;

// A token and the parts it must split into. The parts are never combined into a value: "-2.5E-3"
// gives negative, "2.5", 1 and -3.
struct AcceptedCase {
  std::string_view token;
  bool negative;
  // The text as written, point and leading zeros included, without the sign and the exponent part:
  // "007.500" stays whole.
  std::string_view mantissa;
  // Digits after the point, trailing zeros included, so 7 for "0.0000010". They are not folded
  // into the exponent, which stays 0 there.
  int fraction_digits;
  // 0 when the token has no exponent part. Accepted values run from -4998 to 4998, whether written
  // in decimal or in hex after "$".
  std::int32_t exponent;
};

// Every form a number may take: signs, points without digits on one side,
// leading zeros, both exponent notations and the range's edges.
constexpr AcceptedCase kAccepted[] = {
    {"0", false, "0", 0, 0},
    {"12", false, "12", 0, 0},
    {"+7", false, "7", 0, 0},
    {"-7", true, "7", 0, 0},
    {"-0", true, "0", 0, 0},
    {".", false, ".", 0, 0},
    {"5.", false, "5.", 0, 0},
    {".5", false, ".5", 1, 0},
    {"+.", false, ".", 0, 0},
    {"-.", true, ".", 0, 0},
    {".e5", false, ".", 0, 5},
    {"3.1415926", false, "3.1415926", 7, 0},
    {"0.0000010", false, "0.0000010", 7, 0},
    {"007.500", false, "007.500", 3, 0},
    {"1e5", false, "1", 0, 5},
    {"1E5", false, "1", 0, 5},
    {"1e+5", false, "1", 0, 5},
    {"1e-6", false, "1", 0, -6},
    {"-2.5E-3", true, "2.5", 1, -3},
    {"1e0000000005", false, "1", 0, 5},
    {"1e4998", false, "1", 0, 4998},
    {"1e-4998", false, "1", 0, -4998},
    {"0e0004998", false, "0", 0, 4998},
    {"1E$A", false, "1", 0, 10},
    {"1e$a", false, "1", 0, 10},
    {"1e+$A", false, "1", 0, 10},
    {"1e-$10", false, "1", 0, -16},
    {"1e$FFFFFFFF", false, "1", 0, -1},
    {"1e-$FFFFFFFF", false, "1", 0, 1},
    {"1e$FFFFEC7A", false, "1", 0, -4998},
    {"1e-$FFFFEC7A", false, "1", 0, 4998},
    {"1e$00000000FFFFFFFF", false, "1", 0, -1},  // leading zeros are no significant bits
    {"1e$1386", false, "1", 0, 4998},
    {"1.5e$0", false, "1.5", 1, 0},
};

TEST(RealScanTest, AcceptsNumbersAndSplitsThem) {
  for (const AcceptedCase& c : kAccepted) {
    SCOPED_TRACE(std::string(c.token));
    const ScannedReal scanned = ScanReal(c.token);
    EXPECT_EQ(scanned.error, E::kNone);
    EXPECT_EQ(scanned.negative, c.negative);
    EXPECT_EQ(scanned.mantissa, c.mantissa);
    EXPECT_EQ(scanned.fraction_digits, c.fraction_digits);
    EXPECT_EQ(scanned.exponent, c.exponent);
  }
}

TEST(RealScanTest, MantissaIsAViewIntoTheToken) {
  // A named string, because the view in the result points into it and must not outlive it.
  const std::string token = "-12.5e3";
  const ScannedReal scanned = ScanReal(token);
  // Compares addresses, since comparing text would also pass for a copy. The 1 skips the minus
  // sign.
  EXPECT_EQ(scanned.mantissa.data(), token.data() + 1);
}

struct RejectedCase {
  std::string_view token;
  RealSyntaxError error;
  // Zero-based index of the fault. It equals the token's length when the token ends too soon, as 2
  // for "1e".
  std::size_t position;
};

// An exponent out of range is reported at its "E" or "e", hence 4 for "12.5E$1387". One too wide
// is reported at its ninth significant hex digit: in "1e$0123456789" the leading zero does not
// count, so that is the "9" at index 12.
constexpr RejectedCase kRejected[] = {
    {"", E::kNoMantissa, 0},
    {"+", E::kNoMantissa, 1},
    {"-", E::kNoMantissa, 1},
    {"e5", E::kNoMantissa, 0},
    {"e", E::kNoMantissa, 0},  // the first fault found is the one reported
    {"+e", E::kNoMantissa, 1},
    {"+e5", E::kNoMantissa, 1},
    {"inf", E::kNoMantissa, 0},
    {"nan", E::kNoMantissa, 0},
    {"-infinity", E::kNoMantissa, 1},
    {"$A", E::kNoMantissa, 0},
    {"--1", E::kRepeatedSign, 1},
    {"+-1", E::kRepeatedSign, 1},
    {"-+.", E::kRepeatedSign, 1},
    {"1e", E::kNoExponentDigits, 2},
    {"1e+", E::kNoExponentDigits, 3},
    {"1ex", E::kNoExponentDigits, 2},
    {"1e+-1", E::kNoExponentDigits, 3},
    {"1e.5", E::kNoExponentDigits, 2},
    {".e", E::kNoExponentDigits, 2},
    {"1E$", E::kNoHexExponentDigits, 3},
    {"1e$x", E::kNoHexExponentDigits, 3},
    {"1e$-1", E::kNoHexExponentDigits, 3},
    {"1e$$1", E::kNoHexExponentDigits, 3},
    {"1e$100000000", E::kHexExponentTooWide, 11},
    {"1e-$123456789", E::kHexExponentTooWide, 12},
    {"1e$0123456789", E::kHexExponentTooWide, 12},
    {"1e5x", E::kTrailingCharacters, 3},
    {"1d5", E::kTrailingCharacters, 1},  // only "E" and "e" mark an exponent
    {"1e5.5", E::kTrailingCharacters, 3},
    {"1,5", E::kTrailingCharacters, 1},
    {"0x1p3", E::kTrailingCharacters, 1},
    {"1.2.3", E::kTrailingCharacters, 3},
    {"12abc", E::kTrailingCharacters, 2},
    {"1e$Ag", E::kTrailingCharacters, 4},
    {"1 ", E::kTrailingCharacters, 1},
    {std::string_view("1\0", 2), E::kTrailingCharacters, 1},
    {"1e99999x", E::kTrailingCharacters, 7},  // the syntax is checked before the range
    {"0e4999", E::kExponentOutOfRange, 1},
    {"1e4999", E::kExponentOutOfRange, 1},
    {"1e-4999", E::kExponentOutOfRange, 1},
    {"1e$FFFF", E::kExponentOutOfRange, 1},
    {"1e$FFFFEC79", E::kExponentOutOfRange, 1},  // -4999
    {"1e$80000000", E::kExponentOutOfRange, 1},
    {"1e-$80000000", E::kExponentOutOfRange, 1},
    {"1e$7FFFFFFF", E::kExponentOutOfRange, 1},
    {"12.5E$1387", E::kExponentOutOfRange, 4},  // 4999
    {"1e2147483648", E::kExponentOutOfRange, 1},
    {"1e4294967301", E::kExponentOutOfRange, 1},  // 2^32 + 5 would wrap to 5
    {"1e99999999999999999999", E::kExponentOutOfRange, 1},
    {"1e-99999999999999999999", E::kExponentOutOfRange, 1},
};

TEST(RealScanTest, RejectsWithReasonAndPosition) {
  for (const RejectedCase& c : kRejected) {
    SCOPED_TRACE(std::string(c.token));
    const ScannedReal scanned = ScanReal(c.token);
    EXPECT_EQ(scanned.error, c.error);
    EXPECT_EQ(scanned.error_position, c.position);
  }
}

// The exponent is filled in even though the token is refused. 250 nines fit no built-in integer
// type, so the value must stop at the limit instead of wrapping to one that looks acceptable.
TEST(RealScanTest, HugeDecimalExponentSaturates) {
  const std::string digits(250, '9');
  for (const char* sign : {"", "+", "-"}) {
    SCOPED_TRACE(sign);
    const ScannedReal scanned = ScanReal("1e" + std::string(sign) + digits);
    EXPECT_EQ(scanned.error, E::kExponentOutOfRange);
    // For the empty sign, *sign is the terminating null character, so the positive limit is
    // expected.
    const int expected = *sign == '-' ? -kSaturatedDecimalExponent : kSaturatedDecimalExponent;
    EXPECT_EQ(scanned.exponent, expected);
  }
}

// These tokens are all refused for their range, yet the exponent still shows how the digits were
// read. $FFFFEC79 is -4999 in 32 bits, and the minus before it makes 4999, one past the limit.
TEST(RealScanTest, HexExponentIsA32BitTwosComplementValue) {
  struct HexCase {
    std::string_view token;
    std::int32_t exponent;
  };
  constexpr HexCase kCases[] = {
      {"1e$FFFF", 65535},
      {"1e$abcdef", 0xABCDEF},  // lower-case digits too
      {"1e$7FFFFFFF", 2147483647},
      {"1e$80000000", -2147483647 - 1},
      {"1e-$80000000", -2147483647 - 1},  // negated in 32 bits, -2^31 stays itself
      {"1e-$7FFFFFFF", -2147483647},
      {"1e-$FFFFEC79", 4999},
  };
  for (const HexCase& c : kCases) {
    SCOPED_TRACE(std::string(c.token));
    const ScannedReal scanned = ScanReal(c.token);
    EXPECT_EQ(scanned.error, E::kExponentOutOfRange);
    EXPECT_EQ(scanned.exponent, c.exponent);
  }
}

// The token has 2 + 252 + 1 = 255 characters, 253 of them after the point. The scan must neither
// round nor drop digits, however many there are here.
TEST(RealScanTest, LongMantissaKeepsEveryDigit) {
  const std::string token = "0." + std::string(252, '7') + "1";
  const ScannedReal scanned = ScanReal(token);
  EXPECT_EQ(scanned.error, E::kNone);
  EXPECT_EQ(scanned.mantissa.size(), 255u);
  EXPECT_EQ(scanned.fraction_digits, 253);
}

}  // namespace
