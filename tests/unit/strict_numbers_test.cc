// The canonical forms of strict reading and the exact comparison of decimal
// texts, on their own: tables of tokens at and around every rule.

#include "framework/strict_numbers.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

using namespace realcheck;

namespace {

// value counts only where fits is true; the rows that don't fit carry 0 there as filler. A number
// too large for 64 bits has no fault of form, so it pairs kNone with fits false.
struct IntegerCase {
  const char* token;
  NumberFault fault;
  bool fits;
  std::int64_t value;
};

// The rows also fix which fault wins when several apply: "+-7" is a plus sign, not malformed, and
// "-00" is a leading zero, not a negative zero. The literal "\x1A" "1" is split because a hex
// escape takes in every hex digit after it, so "\x1A1" would be a single escape.
const IntegerCase kIntegerCases[] = {
    {"0", NumberFault::kNone, true, 0},
    {"7", NumberFault::kNone, true, 7},
    {"-7", NumberFault::kNone, true, -7},
    {"10", NumberFault::kNone, true, 10},
    {"-10", NumberFault::kNone, true, -10},
    {"1000000000", NumberFault::kNone, true, 1000000000},
    {"9223372036854775807", NumberFault::kNone, true, INT64_MAX},
    {"-9223372036854775808", NumberFault::kNone, true, INT64_MIN},
    // The canonical form, but beyond 64 bits: no value.
    {"9223372036854775808", NumberFault::kNone, false, 0},
    {"-9223372036854775809", NumberFault::kNone, false, 0},
    {"18446744073709551616", NumberFault::kNone, false, 0},
    {"100000000000000000000000", NumberFault::kNone, false, 0},
    {"-0", NumberFault::kNegativeZero, false, 0},
    {"+7", NumberFault::kPlusSign, false, 0},
    {"+0", NumberFault::kPlusSign, false, 0},
    {"+-7", NumberFault::kPlusSign, false, 0},
    {"00", NumberFault::kLeadingZero, false, 0},
    {"007", NumberFault::kLeadingZero, false, 0},
    {"-01", NumberFault::kLeadingZero, false, 0},
    {"-00", NumberFault::kLeadingZero, false, 0},
    {"", NumberFault::kMalformed, false, 0},
    {"-", NumberFault::kMalformed, false, 0},
    {"--1", NumberFault::kMalformed, false, 0},
    {"-+1", NumberFault::kMalformed, false, 0},
    {"1-", NumberFault::kMalformed, false, 0},
    {"12a", NumberFault::kMalformed, false, 0},
    {"1.0", NumberFault::kMalformed, false, 0},
    {"1e3", NumberFault::kMalformed, false, 0},
    {"0x10", NumberFault::kMalformed, false, 0},
    {" 1", NumberFault::kMalformed, false, 0},
    {"1 ", NumberFault::kMalformed, false, 0},
    {"\x1A" "1", NumberFault::kMalformed, false, 0},
    {"1\x1A", NumberFault::kMalformed, false, 0},
};

TEST(StrictIntegerTest, OnlyTheCanonicalFormIsAnInteger) {
  for (const IntegerCase& c : kIntegerCases) {
    // Both outputs start at values a rejected token must not leave in place unnoticed: fits begins
    // true, so a fault that forgets to clear it fails the check below. value is compared only
    // after a fitting parse.
    std::int64_t value = 4242;
    bool fits = true;
    EXPECT_EQ(ParseStrictInteger(c.token, value, fits), c.fault) << '"' << c.token << '"';
    EXPECT_EQ(fits, c.fits) << '"' << c.token << '"';
    if (c.fits) {
      EXPECT_EQ(value, c.value) << '"' << c.token << '"';
    }
    // The form check has no output for the value, so it must agree with the parser's fault even
    // beyond 64 bits: "9223372036854775808" gives kNone from both.
    EXPECT_EQ(CheckStrictIntegerForm(c.token), c.fault) << '"' << c.token << '"';
  }
}

TEST(StrictIntegerTest, ANulInsideTheTokenIsNoDigit) {
  std::int64_t value = 0;
  bool fits = false;
  // The length is given because a view built from the bare literal would stop at the NUL and see
  // the valid token "1". The literal is split since "\02" would be one octal escape, not a NUL and
  // a digit.
  EXPECT_EQ(ParseStrictInteger(std::string_view("1\0" "2", 3), value, fits), NumberFault::kMalformed);
}

// Length decides before digits, and a minus sign turns the result round: "9" is below "10" though
// its first digit is larger, while "-9" is above "-10".
TEST(StrictIntegerTest, BigIntegerTextsCompareBySignLengthAndDigits) {
  struct Case {
    const char* a;
    const char* b;
    int order;
  } cases[] = {
      {"0", "0", 0},
      {"1", "0", 1},
      {"-1", "0", -1},
      {"-1", "1", -1},
      {"9", "10", -1},
      {"10", "9", 1},
      {"-9", "-10", 1},
      {"-10", "-9", -1},
      {"123456789012345678901234567890", "123456789012345678901234567890", 0},
      {"123456789012345678901234567891", "123456789012345678901234567890", 1},
      {"-123456789012345678901234567891", "-123456789012345678901234567890", -1},
      {"99999999999999999999", "100000000000000000000", -1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CompareIntegerTexts(c.a, c.b), c.order) << c.a << " vs " << c.b;
    // The swapped call must give the exact opposite, so the results have to be -1, 0 and 1
    // themselves, not just numbers of the right sign.
    EXPECT_EQ(CompareIntegerTexts(c.b, c.a), -c.order) << c.b << " vs " << c.a;
  }
}

// The rows below show what the default form takes: no decimals or any number of them, and no
// exponent. The other forms give the least and the most decimals, then whether an exponent is
// allowed.
constexpr RealForm kFixed{};
constexpr RealForm kWithExponent{0, RealForm::kAnyDecimals, true};
constexpr RealForm kOneToThree{1, 3, false};
constexpr RealForm kExactlyTwo{2, 2, false};

// form points at one of the constants above, which have static storage, so the pointers in the
// table stay valid for the whole run.
struct RealCase {
  const char* token;
  const RealForm* form;
  NumberFault fault;
};

// The same token appears under several forms to show that the form alone changes the answer: "1.5"
// passes with one to three decimals and is kDecimals with exactly two. "-0e5" is a negative zero,
// since no exponent makes zero anything else.
const RealCase kRealCases[] = {
    {"0", &kFixed, NumberFault::kNone},
    {"0.0", &kFixed, NumberFault::kNone},
    {"3", &kFixed, NumberFault::kNone},
    {"-3.25", &kFixed, NumberFault::kNone},
    {"0.001", &kFixed, NumberFault::kNone},
    {"10.50", &kFixed, NumberFault::kNone},  // trailing zeros are the form's business
    {"-0", &kFixed, NumberFault::kNegativeZero},
    {"-0.0", &kFixed, NumberFault::kNegativeZero},
    {"-0.000", &kFixed, NumberFault::kNegativeZero},
    {"-0.001", &kFixed, NumberFault::kNone},
    {"+1.5", &kFixed, NumberFault::kPlusSign},
    {"01.5", &kFixed, NumberFault::kLeadingZero},
    {"00", &kFixed, NumberFault::kLeadingZero},
    {"-00.5", &kFixed, NumberFault::kLeadingZero},
    {".5", &kFixed, NumberFault::kMalformed},
    {"-.5", &kFixed, NumberFault::kMalformed},
    {"5.", &kFixed, NumberFault::kMalformed},
    {".", &kFixed, NumberFault::kMalformed},
    {"", &kFixed, NumberFault::kMalformed},
    {"-", &kFixed, NumberFault::kMalformed},
    {"1.2.3", &kFixed, NumberFault::kMalformed},
    {"1,5", &kFixed, NumberFault::kMalformed},
    {"1.5x", &kFixed, NumberFault::kMalformed},
    {"inf", &kFixed, NumberFault::kMalformed},
    {"nan", &kFixed, NumberFault::kMalformed},
    {"0x1p3", &kFixed, NumberFault::kMalformed},
    {"1e5", &kFixed, NumberFault::kExponent},
    {"1.5E-3", &kFixed, NumberFault::kExponent},
    {"1e5", &kWithExponent, NumberFault::kNone},
    {"1.5E-3", &kWithExponent, NumberFault::kNone},
    {"1.500000e+05", &kWithExponent, NumberFault::kNone},
    {"-2e0", &kWithExponent, NumberFault::kNone},
    {"1e", &kWithExponent, NumberFault::kMalformed},
    {"1e+", &kWithExponent, NumberFault::kMalformed},
    {"1e1.5", &kWithExponent, NumberFault::kMalformed},
    {"1e$A", &kWithExponent, NumberFault::kMalformed},
    {"e5", &kWithExponent, NumberFault::kMalformed},
    {"-0e5", &kWithExponent, NumberFault::kNegativeZero},
    {"1", &kOneToThree, NumberFault::kDecimals},
    {"1.5", &kOneToThree, NumberFault::kNone},
    {"1.500", &kOneToThree, NumberFault::kNone},
    {"1.5000", &kOneToThree, NumberFault::kDecimals},
    {"1.50", &kExactlyTwo, NumberFault::kNone},
    {"1.5", &kExactlyTwo, NumberFault::kDecimals},
    {"1.500", &kExactlyTwo, NumberFault::kDecimals},
    {"-0.00", &kExactlyTwo, NumberFault::kNegativeZero},
    // The first fault met decides: the form before the decimals, the decimals before the sign of zero.
    {"+1", &kOneToThree, NumberFault::kPlusSign},
    {"01", &kOneToThree, NumberFault::kLeadingZero},
    {"-0", &kOneToThree, NumberFault::kDecimals},
    {"1e5", &kOneToThree, NumberFault::kExponent},
};

TEST(StrictRealTest, OnlyTheCanonicalFormOfTheStatedKindIsAReal) {
  for (const RealCase& c : kRealCases) {
    // Fresh parts for each token, so nothing carries over from the row before. Only the fault is
    // checked here; the next test looks at the parts.
    DecimalParts parts;
    EXPECT_EQ(ParseStrictReal(c.token, *c.form, parts), c.fault) << '"' << c.token << '"';
  }
}

TEST(StrictRealTest, ThePartsAreTheTokensOwn) {
  DecimalParts parts;
  // ASSERT stops the test on a fault, since the parts mean nothing after a failed parse. The
  // fraction must keep its zeros at both ends: "0340" has its first zero as a place value and its
  // last one as written.
  ASSERT_EQ(ParseStrictReal("-12.0340e-7", kWithExponent, parts), NumberFault::kNone);
  EXPECT_TRUE(parts.negative);
  EXPECT_EQ(parts.whole, "12");
  EXPECT_EQ(parts.fraction, "0340");
  EXPECT_EQ(parts.exponent, -7);
}

// Bounds are looser than strict tokens: "+5", "007", ".5" and "5." are faults to the strict real
// reader and good bounds here. A digit is still required in the number, so "." and "e5" fail, and
// another after an exponent mark, so "1e+" fails.
TEST(DecimalBoundTest, BoundsMayBeWrittenAnyDecimalWay) {
  struct Case {
    const char* text;
    bool is_bound;
  } cases[] = {
      {"5", true},    {"+5", true},   {"-5", true},   {"007", true}, {"0.5", true},  {".5", true},
      {"5.", true},   {"1e9", true},  {"1E+9", true}, {"-1e-9", true}, {"2.5e3", true}, {"", false},
      {".", false},   {"+", false},   {"e5", false},  {"1e", false}, {"1e+", false}, {"1.2.3", false},
      {"1 ", false},  {"0x10", false}, {"inf", false},
  };
  for (const auto& c : cases) {
    DecimalParts parts;
    EXPECT_EQ(ParseDecimalBound(c.text, parts), c.is_bound) << '"' << c.text << '"';
  }
}

// Uses EXPECT because ASSERT can't be used in a function that returns a value; a bad bound is
// recorded as a failure and the comparison still goes on. The callers pass string literals, so the
// text outlives the parts.
DecimalParts Bound(const char* text) {
  DecimalParts parts;
  EXPECT_TRUE(ParseDecimalBound(text, parts)) << text;
  return parts;
}

// Equal values may be written with different digits and exponents, so the comparison has to line
// up the decimal places: "1.25e1" is 1.25 times 10, equal to "12.5". Zero equals zero whatever its
// sign or exponent, as "0.000" and "-0e7" show.
TEST(DecimalCompareTest, ComparesTheValuesExactly) {
  struct Case {
    const char* a;
    const char* b;
    int order;
  } cases[] = {
      {"0", "0", 0},
      {"0", "-0", 0},
      {"0.000", "-0e7", 0},
      {"1", "1.000", 0},
      {"1", "10e-1", 0},
      {"1000", "1e3", 0},
      {"0.5", ".5", 0},
      {"0.1", "0.1", 0},
      // No rounding anywhere: a difference in the 30th digit decides.
      {"0.100000000000000000000000000001", "0.1", 1},
      {"0.099999999999999999999999999999", "0.1", -1},
      {"1000000000", "1e9", 0},
      {"1000000000.0000000000000000001", "1e9", 1},
      {"999999999.99999999999999999999", "1e9", -1},
      {"-1000000000", "-1e9", 0},
      {"-1000000000.000000001", "-1e9", -1},
      {"-999999999.999999999", "-1e9", 1},
      {"2", "10", -1},
      {"-2", "-10", 1},
      {"-2", "1", -1},
      {"0.02", "0.1", -1},
      {"12.5", "1.25e1", 0},
      {"1.2e300", "1.1e300", 1},
      {"1e-300", "0", 1},
      {"-1e-300", "0", -1},
      {"00012.500", "12.5", 0},
      // Exponents beyond any text saturate, and still order the values.
      {"1e99999999999999999999", "1e300", 1},
      {"1e-99999999999999999999", "1e-300", -1},
      // 2^64 and 2^63 as exponents: no wrap in 64 bits ever brings them near the bound.
      {"1e18446744073709551616", "1e300", 1},
      {"1e-18446744073709551616", "1e-300", -1},
      {"1e9223372036854775808", "1e300", 1},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(CompareDecimals(Bound(c.a), Bound(c.b)), c.order) << c.a << " vs " << c.b;
    // Swapping the operands must negate the order, which catches a saturated exponent or a missing
    // digit handled on one side only.
    EXPECT_EQ(CompareDecimals(Bound(c.b), Bound(c.a)), -c.order) << c.b << " vs " << c.a;
  }
}

}  // namespace
