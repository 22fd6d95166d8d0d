// The exact tolerance comparison against an independent oracle: every text
// read again here into a big integer and a power of ten, and |s - a| <= r
// decided on integers brought to a common power. Boundary cases are built by
// the oracle (a +/- r exactly, then one unit in the 20th to 40th digit off),
// huge and tiny exponents and the bounds of what is held come from a table
// derived by hand.
//
// EXACT_TOLERANCE_CASES sets the number of random cases, EXACT_TOLERANCE_SEED
// the seed.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "realcheck/decimal.h"
#include "tests/support/decimal_oracle.h"

using namespace realcheck;

namespace {

using decimal_oracle::BigInt;
using decimal_oracle::OracleNumber;
using decimal_oracle::OracleRead;
using decimal_oracle::At;
using decimal_oracle::Mode;
using decimal_oracle::OracleWithin;

// An integer at a power, as a text.
std::string Text(const BigInt& value, std::int64_t power) {
  // Digits() gives the digits without a sign, so the minus is put in front here. The integer -15
  // at power -1 becomes "-15e-1": no point is ever written, and the parser under test has to find
  // the magnitude from the exponent.
  return (value.Negative() ? "-" : "") + value.Digits() + "e" + std::to_string(power);
}

// a + side * r, and that plus `offset` units of 10^(its first digit's power - digit).
std::string Boundary(std::string_view a_text, std::string_view e_text, bool relative, int side, int offset,
                     int digit) {
  // With a = 1.5 read as 15 at power -1 and e = 1e-3 as 1 at power -3, absolute, side +1: the
  // common power is -3, the answer becomes 1500, the radius 1, the bound 1501, and the text
  // "1501e-3".
  const OracleNumber a = OracleRead(a_text);
  const OracleNumber e = OracleRead(e_text);
  // A relative radius is the product e * |a|, and the powers of a product add up.
  const std::int64_t radius_power = relative ? e.power + a.power : e.power;
  // The smaller of the two powers is the common one, so that both terms are scaled up by whole
  // powers of ten and nothing is rounded.
  std::int64_t low = std::min(a.power, radius_power);
  // The answer's absolute value is taken because a negative answer would otherwise turn the radius
  // negative and swap the meaning of `side`.
  const BigInt radius = relative ? At(e, e.power) * At(a, a.power).Abs() : At(e, e.power);
  const BigInt radius_at_low = radius * BigInt::FromDigits("1", radius_power - low, false);
  BigInt bound = side > 0 ? At(a, low) + radius_at_low : At(a, low) - radius_at_low;
  if (offset == 0) return Text(bound, low);
  // The power of the bound's first digit. For 1501 at power -3 this is -3 + 4 - 1 = 0, so `digit`
  // counts from zero: 19 means the 20th significant digit.
  const std::int64_t lead = low + static_cast<std::int64_t>(bound.Digits().size()) - 1;
  const std::int64_t unit = lead - digit;
  // The unit may lie below the last digit held. The bound is then padded with zeros down to it:
  // 1501 at power -3 with digit 19 is multiplied by 10^16 and stands at power -19, and a step of
  // +1 gives 15010000000000000001e-19.
  if (unit < low) {
    bound = bound * BigInt::FromDigits("1", low - unit, false);
    low = unit;
  }
  // After the padding, unit is never less than low, so the count of zeros here cannot be negative.
  // The sign of the step comes from `offset` alone, not from `side`: the caller compares the two
  // to know whether the step leads outward.
  const BigInt step = BigInt::FromDigits("1", unit - low, offset < 0);
  return Text(bound + step, low);
}

// ---------------------------------------------------------------------------
// The module under test
// ---------------------------------------------------------------------------

// Each DecimalNumber is 4 KiB: kept on the heap here.
std::unique_ptr<DecimalNumber> Parsed(std::string_view text) {
  // The check is an EXPECT and not an ASSERT because an ASSERT returns without a value, which a
  // function that returns the number cannot do. A text that does not parse fails the test, but the
  // comparison still runs.
  auto number = std::make_unique<DecimalNumber>();
  EXPECT_TRUE(ParseDecimal(text, *number)) << text;
  return number;
}

// Runs the comparison under test on texts. For kEither, `e` is the absolute tolerance and
// `second_e` the relative one; when `second_e` is empty, `e` serves as both. In the other modes
// `second_e` is parsed but has no effect.
ToleranceVerdict Decide(std::string_view s, std::string_view a, std::string_view e, Mode mode,
                        std::string_view second_e = {}) {
  const auto output = Parsed(s);
  const auto answer = Parsed(a);
  const auto tolerance = Parsed(e);
  const auto other = Parsed(second_e.empty() ? e : second_e);
  // Holds plain pointers to the parsed numbers, which therefore have to stay alive in this
  // function until the comparison returns. A tolerance that the mode does not use is not set.
  Tolerances tolerances;
  if (mode != Mode::kRelative) tolerances.absolute = tolerance.get();
  if (mode == Mode::kRelative) tolerances.relative = tolerance.get();
  if (mode == Mode::kEither) tolerances.relative = other.get();
  return CompareWithTolerance(*output, *answer, tolerances);
}

// The oracle only knows yes and no, so nothing here maps to kUndecided; where the module answers
// that, a check against the oracle fails.
ToleranceVerdict Verdict(bool within) { return within ? ToleranceVerdict::kWithin : ToleranceVerdict::kBeyond; }

// Makes failures print a word instead of an enum value. EXPECT_EQ compares two `const char*` by
// address, so both sides of a check have to take their text from this function and not from a
// literal of their own.
const char* Name(ToleranceVerdict v) {
  return v == ToleranceVerdict::kWithin ? "within" : v == ToleranceVerdict::kBeyond ? "beyond" : "undecided";
}

const char* Name(Mode m) { return m == Mode::kAbsolute ? "absolute" : m == Mode::kRelative ? "relative" : "either"; }

// ---------------------------------------------------------------------------
// Syntax
// ---------------------------------------------------------------------------

TEST(ExactToleranceSyntax, TheFormatsGrammarExactly) {
  // Digits are needed on at least one side of the point, not on both, and leading zeros are
  // allowed in the number as well as in the exponent.
  for (const char* text : {"1", "-1", "+1", ".5", "-.5", "5.", "+5.", "5.e3", "-.5e-3", "1E5", "1e+5", "0001", "0",
                           "-0", "0.", ".0", "1.5e0003", "00.00e00", "123456789012345678901234567890.123456789012345678901234567890"}) {
    DecimalNumber number;
    EXPECT_TRUE(ParseDecimal(text, number)) << text;
  }
  // Each text breaks one rule: no digit before the exponent, an exponent mark without digits, a
  // second point, sign or mark, or a foreign character. Blanks are refused, not trimmed.
  for (const char* text : {"", ".", "+", "-", "e5", ".e5", "+.e5", "1e", "1e+", "1e-", "1.5.3", "1e5.5", "--1", "+-1",
                           "1,5", "inf", "nan", "0x1p3", "1 ", " 1", "1e5x", "1e$A", "1ee5", "1e+-5", "5e.", "1d5",
                           "\xD9\xA1"}) {
    DecimalNumber number;
    EXPECT_FALSE(ParseDecimal(text, number)) << text;
  }
}

// The number is held as its digits without leading and trailing zeros, with `lead` the power of
// ten of the first one. "000123.4500e2" is 12345, so the digits are 12345 and lead is 4; "50.e-1"
// is 5, so one digit is left and lead is 0.
TEST(ExactToleranceSyntax, SignificantDigitsAndTheirPower) {
  struct Case {
    const char* text;
    bool negative;
    const char* digits;
    std::int64_t lead;
  };
  for (const Case& c : {Case{"000123.4500e2", false, "12345", 4}, Case{"-0.00012", true, "12", -4},
                        Case{"100", false, "1", 2}, Case{"1.0000005", false, "10000005", 0},
                        Case{"-9.99e-999999999999", true, "999", -999999999999},
                        Case{"50.e-1", false, "5", 0}, Case{".000000000000000000000000000001", false, "1", -30}}) {
    DecimalNumber number;
    ASSERT_TRUE(ParseDecimal(c.text, number)) << c.text;
    std::string digits;
    // The digits are stored as values from 0 to 9, not as characters.
    for (std::uint32_t i = 0; i < number.digit_count; ++i) digits += static_cast<char>('0' + number.digits[i]);
    EXPECT_EQ(number.negative, c.negative) << c.text;
    EXPECT_EQ(digits, c.digits) << c.text;
    EXPECT_EQ(number.lead, c.lead) << c.text;
    EXPECT_TRUE(number.IsExact()) << c.text;
  }
  // A zero stays zero whatever its exponent, even one too long to be held, so the exponent must
  // not turn it into a huge or tiny number.
  for (const char* zero : {"0", "-0.000", "0e999999999999999999999999", "-.0e-5"}) {
    DecimalNumber number;
    ASSERT_TRUE(ParseDecimal(zero, number));
    EXPECT_TRUE(number.IsZero()) << zero;
  }
}

TEST(ExactToleranceSyntax, WhatIsHeldExactly) {
  // One object is used for all the readings below, so each ParseDecimal also has to replace what
  // the one before left behind, such as kTruncated before the text that ends in zeros.
  DecimalNumber number;
  // 4096 significant digits are held; one more nonzero one is not. Zeros
  // around them never count.
  const std::string full = "7" + std::string(kMaxSignificantDigits - 2, '0') + "3";
  // The 1000 zeros in front and the zeros of the fraction change nothing. The 100000 zeros after
  // the digits are not held as digits but raise the lead: 4096 digits alone would give 4095, here
  // it is 104095.
  ASSERT_TRUE(ParseDecimal(std::string(1000, '0') + full + std::string(100000, '0') + ".000", number));
  EXPECT_EQ(number.holding, DecimalHolding::kExact);
  EXPECT_EQ(number.digit_count, kMaxSignificantDigits);
  EXPECT_EQ(number.lead, static_cast<std::int64_t>(kMaxSignificantDigits) - 1 + 100000);
  ASSERT_TRUE(ParseDecimal("0." + full + "1", number));
  EXPECT_EQ(number.holding, DecimalHolding::kTruncated);
  // The same length of text beyond the bound as a nonzero tail could have, but zeros only:
  // dropping them loses nothing, so the number is still exact.
  ASSERT_TRUE(ParseDecimal("0." + full + "0000", number));
  EXPECT_EQ(number.holding, DecimalHolding::kExact);
  // Exponents of 18 digits are held, 19 are beyond.
  ASSERT_TRUE(ParseDecimal("1e999999999999999999", number));
  EXPECT_EQ(number.holding, DecimalHolding::kExact);
  EXPECT_EQ(number.lead, 999999999999999999);
  // Leading zeros of the exponent do not count towards its 18 digits.
  ASSERT_TRUE(ParseDecimal("1e0000999999999999999999", number));
  EXPECT_EQ(number.holding, DecimalHolding::kExact);
  ASSERT_TRUE(ParseDecimal("1e1000000000000000000", number));
  EXPECT_EQ(number.holding, DecimalHolding::kHuge);
  ASSERT_TRUE(ParseDecimal("-1e-1000000000000000000", number));
  EXPECT_EQ(number.holding, DecimalHolding::kTiny);
  // The sign outlives an exponent that is not held. The comparison needs it: the table below has a
  // tiny output that is within the bound when positive and beyond it when negative.
  EXPECT_TRUE(number.negative);
}

// A token fed in pieces of any size reads as the whole token does.
TEST(ExactToleranceSyntax, PiecesReadAsTheWhole) {
  // The last two texts are no numbers. They check that Finish() refuses an unfinished exponent and
  // a second point however the text was cut.
  for (const std::string& text : {std::string("-123.456e-7"), std::string("0.") + std::string(300, '9') + "e+12", std::string("5."),
                                 std::string(".5"), std::string("1e"), std::string("1.2.3")}) {
    DecimalNumber whole;
    const bool whole_ok = ParseDecimal(text, whole);
    // Cuts of one to seven bytes fall at different places in each text, among them between sign
    // and digit, at the point and inside the exponent, so the reader has to carry its state across
    // all of these.
    for (std::size_t piece = 1; piece <= 7; ++piece) {
      DecimalNumber pieces;
      DecimalReader reader;
      reader.Start(pieces);
      // substr() shortens the last piece when fewer than `piece` bytes are left.
      for (std::size_t at = 0; at < text.size(); at += piece) reader.Feed(std::string_view(text).substr(at, piece));
      ASSERT_EQ(reader.Finish(), whole_ok) << text;
      // A refused text leaves no number that the two readings would have to agree on.
      if (!whole_ok) continue;
      EXPECT_EQ(pieces.negative, whole.negative);
      EXPECT_EQ(pieces.lead, whole.lead);
      ASSERT_EQ(pieces.digit_count, whole.digit_count);
      EXPECT_TRUE(std::equal(pieces.digits, pieces.digits + pieces.digit_count, whole.digits)) << text;
    }
  }
}

// ParseDecimal reads a whole text in one pass; DecimalReader takes pieces.
// On random texts of the grammar's characters (and a few others), and on
// numbers around the held bound, both give the same acceptance and the same
// number.
TEST(ExactToleranceSyntax, OnePassAndPiecesAgree) {
  // A fixed start value, so every run tests the same texts.
  std::uint64_t state = 0xD1FFu;
  const auto below = [&state](std::uint64_t bound) {
    state = state * 6364136223846793005u + 1442695040888963407u;
    // The low bits of a generator that wraps at a power of two repeat after short periods, so the
    // upper 31 bits are used. The result lies in 0 to bound - 1.
    return (state >> 33) % bound;
  };
  // Characters listed more than once come up more often: zeros, which the reading has to strip or
  // keep, and points and exponent marks, which make doubled ones likely.
  const std::string alphabet = "0000123456789..ee+-E9x";
  std::vector<std::string> texts;
  for (int i = 0; i < 100000; ++i) {
    std::string text;
    // Lengths run from 0 to 11, so the empty text is among them.
    const std::uint64_t length = below(12);
    for (std::uint64_t j = 0; j < length; ++j) text += alphabet[below(alphabet.size())];
    texts.push_back(text);
  }
  // One digit below the bound, at it and one above. With 4096 digits held, "-9" and 4095 zeros is
  // a single significant digit on its own, but the tail "1" makes all the zeros count and gives
  // 4097. Some combinations are no numbers, such as a tail ".5" after "000.777", and both readings
  // have to refuse them.
  for (const std::size_t count : {kMaxSignificantDigits - 1, kMaxSignificantDigits, kMaxSignificantDigits + 1}) {
    for (const char* tail : {"", "0", "1", "00001", ".5", "0e-3"}) {
      texts.push_back("000." + std::string(count, '7') + tail);
      texts.push_back("-9" + std::string(count - 1, '0') + tail);
      texts.push_back(std::string(count / 2, '4') + "." + std::string(count - count / 2, '4') + tail + "e+12");
    }
  }
  texts.push_back("1e999999999999999999");
  texts.push_back("1e1000000000000000000");
  texts.push_back("-0.5e-00001000000000000000000");
  // Longer texts of mostly digits: heads with zeros inside and after them,
  // and now and then a byte next to the digits ('/', ':', bytes with the top
  // bit set) that a test of eight bytes at once might take for one.
  const std::string digits = "000000123456789.0123456789/:\xB0\xB9\x80";
  for (int i = 0; i < 100000; ++i) {
    std::string text = below(4) == 0 ? "-" : "";
    const std::uint64_t length = 1 + below(45);
    for (std::uint64_t j = 0; j < length; ++j) text += digits[below(digits.size())];
    if (below(3) == 0) {
      text += 'e';
      // Exponents from -20 to 20.
      text += std::to_string(static_cast<int>(below(41)) - 20);
    }
    texts.push_back(text);
  }
  // Texts of the held bound's length in bytes, where the one-pass reading
  // gives way to the bounded one.
  for (const std::size_t length : {kMaxSignificantDigits - 1, kMaxSignificantDigits, kMaxSignificantDigits + 1}) {
    texts.push_back(std::string(length, '8'));
    texts.push_back(std::string("0.") + std::string(length - 3, '0') + "5");
    texts.push_back(std::string(length - 5, '3') + "e-17");
    texts.push_back(std::string("1") + std::string(length - 2, '0') + "2");
    texts.push_back(std::string("+") + std::string(length - 1, '0'));
  }
  for (const std::string& text : texts) {
    DecimalNumber whole;
    DecimalNumber pieces;
    DecimalReader reader;
    reader.Start(pieces);
    // One byte at a time is the opposite extreme to the single pass: no step of the reader ever
    // sees two characters together.
    for (const char c : text) reader.Feed(std::string_view(&c, 1));
    const bool whole_ok = ParseDecimal(text, whole);
    ASSERT_EQ(reader.Finish(), whole_ok) << text;
    if (!whole_ok) continue;
    ASSERT_EQ(pieces.holding, whole.holding) << text;
    ASSERT_EQ(pieces.negative, whole.negative) << text;
    ASSERT_EQ(pieces.digit_count, whole.digit_count) << text;
    ASSERT_TRUE(std::equal(pieces.digits, pieces.digits + pieces.digit_count, whole.digits)) << text;
    // For kHuge and kTiny only the holding, the sign and the digits are compared; the two readings
    // may leave different values in the remaining fields.
    if (pieces.holding == DecimalHolding::kExact || pieces.holding == DecimalHolding::kTruncated) {
      ASSERT_EQ(pieces.lead, whole.lead) << text;
      ASSERT_EQ(pieces.head, whole.head) << text;
      ASSERT_EQ(pieces.head_digits, whole.head_digits) << text;
    }
  }
}

// ---------------------------------------------------------------------------
// Decisions
// ---------------------------------------------------------------------------

// a and a +/- r exactly, then one unit in the 20th to 40th digit beyond and
// within, for answers of every size and sign, tolerances of one and of many
// digits, both modes. The oracle builds each bound and confirms each verdict.
TEST(ExactToleranceDecision, BoundsExactlyAndOneUnitInTheTwentiethToFortiethDigit) {
  const char* answers[] = {"1.0000005", "-1.0000005", "123456789.123456789", "-0.000314159", "7e-300", "9.99e299",
                           "1", "0.1", "3.000000000000000000000000000000000001", "1e-60", "-12345678901234567890123456789"};
  const char* tolerances[] = {"1e-6", "1e-9", "0.5", "1.23456789012345678901234567890e-7",
                              "0.123456789012345678901234567890123456789", "2.5e-15"};
  int checked = 0;
  for (const char* a : answers) {
    for (const char* e : tolerances) {
      for (const bool relative : {false, true}) {
        const Mode mode = relative ? Mode::kRelative : Mode::kAbsolute;
        for (const int side : {+1, -1}) {
          const std::string exact = Boundary(a, e, relative, side, 0, 0);
          ASSERT_TRUE(OracleWithin(exact, a, e, mode)) << exact;
          EXPECT_EQ(Name(Decide(exact, a, e, mode)), Name(ToleranceVerdict::kWithin))
              << exact << " against " << a << ", " << Name(mode) << " " << e;
          // Counted from zero, so 19 to 39 are the 20th to 40th significant digits of the bound.
          for (int digit = 19; digit <= 39; ++digit) {
            for (const int offset : {+1, -1}) {
              const std::string s = Boundary(a, e, relative, side, offset, digit);
              // An inward step is not within by itself, so the oracle decides. At
              // -12345678901234567890123456789 with an absolute tolerance of 1e-6, a unit in the
              // 20th digit is 10^9, which leaps over the whole allowed interval and out on its
              // other side.
              const bool within = OracleWithin(s, a, e, mode);
              if (offset == side) {
                EXPECT_FALSE(within) << s;  // outward is beyond (inward may overshoot)
              }
              EXPECT_EQ(Name(Decide(s, a, e, mode)), Name(Verdict(within)))
                  << s << " against " << a << ", " << Name(mode) << " " << e;
              ++checked;
            }
          }
        }
      }
    }
  }
  // 11 answers, 6 tolerances, 2 modes, 2 sides, 21 digits and 2 offsets make 11088 checks. The
  // bound catches a change to the loops or lists that would quietly drop a large part of them.
  EXPECT_GT(checked, 10000);
}

// One row of the table. The texts are pointers that the row does not own. The last field has a
// default so that only kEither rows name it; the empty text makes Decide() fall back to
// `tolerance`.
struct TableCase {
  const char* what;
  const char* output;
  const char* answer;
  const char* tolerance;
  Mode mode;
  ToleranceVerdict expected;
  const char* second_tolerance = "";  // the relative one for kEither
};

constexpr ToleranceVerdict kWithin = ToleranceVerdict::kWithin;
constexpr ToleranceVerdict kBeyond = ToleranceVerdict::kBeyond;
constexpr ToleranceVerdict kUndecided = ToleranceVerdict::kUndecided;
constexpr Mode kAbs = Mode::kAbsolute;
constexpr Mode kRel = Mode::kRelative;
constexpr Mode kEither = Mode::kEither;

// These strings have to stay above kTable, whose rows keep pointers into them: objects of one file
// are initialized in the order of their definition.
const std::string kLongThirds = "0." + std::string(5000, '3');
// The last 1 stands at 10^-5000, so the distance from 1 is exactly kFarTolerance. The digits that
// decide lie past the 4096 held, which is why that row expects kUndecided.
const std::string kOneAndAFarUnit = "1." + std::string(4999, '0') + "1";
const std::string kHalfAndAFarUnit = "1.5" + std::string(4999, '0') + "1";
const std::string kFarTolerance = "1e-5000";
// 4096 nines and a 1 fall short of 1 by 9e-4097, just less than the tolerance of 1e-4096 below.
// Rounding the held digits up gives 1 itself.
const std::string kNinesAndAFarUnit = "0." + std::string(kMaxSignificantDigits, '9') + "1";
const std::string kHeldPlaceTolerance = "1e-" + std::to_string(kMaxSignificantDigits);

// Derived by hand.
const TableCase kTable[] = {
    // Exponents far beyond any double: decided by the powers alone, or by the
    // one term that outweighs the rest.
    {"1e12 apart", "1e999999999999", "1e-999999999999", "1", kAbs, kBeyond},
    {"1e12 apart, relative", "1e999999999999", "1e-999999999999", "1e-6", kRel, kBeyond},
    {"huge and equal", "1e999999999999", "10e999999999998", "0", kAbs, kWithin},
    {"huge, at the relative bound", "1.000001e999999999999", "1e999999999999", "1e-6", kRel, kWithin},
    {"huge, just past it", "1.0000010000000000000000001e999999999999", "1e999999999999", "1e-6", kRel, kBeyond},
    {"huge answer, a tiny tolerance", "1.0000000000000000000001e999999999999", "1e999999999999",
     "1e-999999999999", kAbs, kBeyond},
    {"the answer decides against a huge tolerance: above", "-1e999999999999", "1", "1e999999999999", kAbs, kBeyond},
    {"the answer decides against a huge tolerance: below", "1e999999999999", "1", "1e999999999999", kAbs, kWithin},
    {"half a huge tolerance", "-5e999999999998", "1", "1e999999999999", kAbs, kWithin},
    {"below double's range", "1.000002e-330", "1e-330", "1e-6", kRel, kBeyond},
    {"above double's range", "1.000002e330", "1e330", "1e-6", kRel, kBeyond},
    {"tiny against tiny", "1e-999999999999", "2e-999999999999", "1e-999999999999", kAbs, kWithin},
    {"tiny against tiny, past", "1e-999999999999", "2.0000000000001e-999999999999", "1e-999999999999", kAbs, kBeyond},
    // Exponents beyond what is held.
    {"an output beyond every exact magnitude", "1e1000000000000000000", "1", "1", kAbs, kBeyond},
    {"an output below every exact magnitude, absolute", "1e-1000000000000000000", "0", "1e-6", kAbs, kWithin},
    {"an output below every exact magnitude, relative to 0", "1e-1000000000000000000", "0", "1e-6", kRel, kBeyond},
    {"a negative tiny output, just past a bound at 0", "-1e-1000000000000000000", "1e-6", "1e-6", kAbs, kBeyond},
    {"a positive tiny output, within a bound at 0", "1e-1000000000000000000", "1e-6", "1e-6", kAbs, kWithin},
    {"a huge output whose bound is not held", "1e1000000000000000000", "1e999999999999999999", "1e-6", kRel,
     kUndecided},
    {"an answer beyond what is held", "1e1000000000000000000", "1e1000000000000000000", "1e-6", kRel, kUndecided},
    {"zero with any exponent is zero", "0e999999999999999999999", "-0", "0", kAbs, kWithin},
    // Zero answers.
    {"relative to 0: only 0", "-0.000e5", "0", "1e-6", kRel, kWithin},
    {"relative to 0: anything else is beyond", "1e-999999", "0", "1e-6", kRel, kBeyond},
    {"absolute around 0", "-1e-6", "0", "1e-6", kAbs, kWithin},
    {"absolute around 0, past", "-1.0000000000000000000000000000001e-6", "0", "1e-6", kAbs, kBeyond},
    // Negative numbers.
    {"negative, at the relative bound", "-2.5000025", "-2.5", "1e-6", kRel, kWithin},
    {"negative, past it", "-2.50000250000000000000001", "-2.5", "1e-6", kRel, kBeyond},
    {"the other sign", "2.5", "-2.5", "5", kAbs, kWithin},
    {"the other sign, past", "2.5000000000000000000000000000001", "-2.5", "5", kAbs, kBeyond},
    // A tolerance 0: equal values however written.
    {"0: equal values", "+0.15E1", "1.50", "0", kAbs, kWithin},
    {"0: one unit in the 40th digit", "1.500000000000000000000000000000000000001", "1.5", "0", kRel, kBeyond},
    // A negative tolerance admits nothing.
    {"negative tolerance", "1", "1", "-1e-9", kAbs, kBeyond},
    {"negative relative tolerance", "1", "1", "-1e-9", kRel, kBeyond},
    {"a negative relative tolerance too small for the fast path", "1", "1", "-1e-30", kRel, kBeyond},
    {"negative tolerance, an output on both sides of the answer", "1e1000000000000000000", "1e999999999999999999",
     "-1e-6", kAbs, kBeyond},
    // Either tolerance: within when within one.
    {"either: the absolute one allows", "1000.001", "1000", "1e-3", kEither, kWithin, "1e-9"},
    {"either: neither allows", "1000.0010000001", "1000", "1e-3", kEither, kBeyond, "1e-9"},
    {"either: the relative one allows", "1000.5", "1000", "1e-3", kEither, kWithin, "5e-4"},
    {"either: the relative one, past", "1000.5000000000000000001", "1000", "1e-3", kEither, kBeyond, "5e-4"},
    // The pair: the relative bound is the answer's.
    {"relative to the answer, not the output", "0.9999994999997", "1.0000005", "1e-6", kRel, kWithin},
    // Outputs longer than what is held: decided by their held digits unless
    // those reach across the bound.
    {"5000 digits, far within", kLongThirds.c_str(), "0.3333333333", "1e-9", kAbs, kWithin},
    {"5000 digits, far beyond", kHalfAndAFarUnit.c_str(), "1", "1e-6", kRel, kBeyond},
    {"5000 digits at a bound 5000 digits deep", kOneAndAFarUnit.c_str(), "1",
     kFarTolerance.c_str(), kAbs, kUndecided},
    {"5000 digits, the bound past what is held", kOneAndAFarUnit.c_str(), "1", "1e-4000", kAbs, kWithin},
    {"4096 nines and more: the held end carries to 1", kNinesAndAFarUnit.c_str(), "1", kHeldPlaceTolerance.c_str(),
     kAbs, kWithin},
    {"5000 digits, below the bound's reach", kOneAndAFarUnit.c_str(), "1.00000000001", "1e-20", kAbs, kBeyond},
};

TEST(ExactToleranceDecision, TableDerivedByHand) {
  for (const TableCase& c : kTable) {
    EXPECT_EQ(Name(Decide(c.output, c.answer, c.tolerance, c.mode, c.second_tolerance)), Name(c.expected)) << c.what;
  }
}

// The table's cases that the oracle can hold (no exponent of 12 digits) agree with it.
TEST(ExactToleranceDecision, TableAgreesWithTheOracleWhereItCanHold) {
  int checked = 0;
  for (const TableCase& c : kTable) {
    // The oracle always reaches a verdict, so there is nothing to compare an undecided row with.
    if (c.expected == kUndecided) continue;
    const std::string all = std::string(c.output) + c.answer + c.tolerance + c.second_tolerance;
    // The oracle writes numbers out as integers at a common power, which exponents of this size
    // would make far too long. The search goes by the first digits of the exponent, so it also
    // leaves out a row with 1e-999999.
    if (all.find("e999") != std::string::npos || all.find("e-999") != std::string::npos ||
        all.find("e1000") != std::string::npos || all.find("e-1000") != std::string::npos) {
      continue;
    }
    // The oracle is asked about one tolerance at a time; a kEither row is within when either of
    // its two answers is.
    bool within = OracleWithin(c.output, c.answer, c.tolerance, c.mode == kEither ? kAbs : c.mode);
    if (c.mode == kEither) within = within || OracleWithin(c.output, c.answer, c.second_tolerance, kRel);
    EXPECT_EQ(Verdict(within), c.expected) << c.what;
    ++checked;
  }
  // Makes sure that the filter above has not skipped nearly the whole table.
  EXPECT_GT(checked, 15);
}

// ---------------------------------------------------------------------------
// The seeded random differential run
// ---------------------------------------------------------------------------

class CaseGenerator {
 public:
  // The seed fixes the whole sequence of draws. Adding, removing or reordering a draw in the
  // methods below changes the cases that a given seed stands for.
  explicit CaseGenerator(std::uint64_t seed) : state_(seed) {}

  // A random text of the grammar: an optional sign, 1 to max_digits digits that may begin or end
  // with zeros, a point, and an exponent from -exponent_spread to +exponent_spread. Every result
  // has to parse, since Parsed() fails the test otherwise.
  std::string Number(int max_digits, int exponent_spread) {
    std::string text = OneIn(3) ? "-" : OneIn(4) ? "+" : "";
    const int count = 1 + static_cast<int>(Below(static_cast<std::uint64_t>(max_digits)));
    std::string digits;
    for (int i = 0; i < count; ++i) digits += static_cast<char>('0' + Below(10));
    // One more place than there are digits: 0 puts the point before the first digit, as in ".57",
    // and the digit count puts it after the last, as in "57.", which is written without the point
    // half of the time.
    const std::size_t point = Below(digits.size() + 1);
    if (!OneIn(4)) {
      if (point == digits.size()) {
        text += digits + (OneIn(2) ? "." : "");
      } else {
        text += digits.substr(0, point) + "." + digits.substr(point);
      }
    } else {
      text += digits;
    }
    if (!OneIn(3)) {
      const std::string mark = OneIn(2) ? "e" : "E";
      // With a spread of 20 the draw is 0 to 40, and taking off 20 gives -20 to 20.
      text += mark + std::to_string(static_cast<int>(Below(2 * static_cast<std::uint64_t>(exponent_spread) + 1)) -
                                    exponent_spread);
    }
    return text;
  }

  // Digits with a point anywhere, and a power of ten at most 1.
  std::string Tolerance() {
    // A plain zero now and then, where only equal values are within. Tolerances drawn here are
    // never negative; the table covers those.
    if (OneIn(20)) return "0";
    // Mostly one to three digits, as tolerances are usually written, and in one case of five up to
    // 30.
    const int count = OneIn(5) ? 1 + static_cast<int>(Below(30)) : 1 + static_cast<int>(Below(3));
    std::string digits;
    for (int i = 0; i < count; ++i) digits += static_cast<char>('0' + Below(10));
    const std::size_t point = Below(digits.size() + 1);
    std::string text = digits.substr(0, point) + "." + digits.substr(point);
    if (text == ".") text = "0";
    return text + "e-" + std::to_string(Below(15));
  }

  // From 0 to bound - 1; the bound must not be 0.
  std::uint64_t Below(std::uint64_t bound) { return Next() % bound; }
  bool OneIn(std::uint64_t n) { return Below(n) == 0; }

 private:
  std::uint64_t Next() {  // splitmix64
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15u);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9u;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBu;
    return z ^ (z >> 31);
  }
  std::uint64_t state_;
};

// An unset or empty variable gives the fallback. Base 0 lets the value be written in hexadecimal
// with 0x, but also makes a leading 0 octal: "010" is 8.
std::uint64_t FromEnvironment(const char* name, std::uint64_t fallback) {
  const char* text = std::getenv(name);
  return text == nullptr || *text == '\0' ? fallback : std::strtoull(text, nullptr, 0);
}

TEST(ExactToleranceDecision, RandomCasesAgreeWithTheOracle) {
  const std::uint64_t count = FromEnvironment("EXACT_TOLERANCE_CASES", 20000);
  const std::uint64_t seed = FromEnvironment("EXACT_TOLERANCE_SEED", 0xE8AC7701E2A1CEu);
  CaseGenerator generator(seed);
  int mismatches = 0;
  // Stops after five mismatches, since a broken comparison would otherwise fill the log with
  // thousands of them.
  for (std::uint64_t i = 0; i < count && mismatches < 5; ++i) {
    // One case in ten has up to 300 digits and exponents up to 300 either way; the others stay
    // near the sizes of ordinary answers.
    const bool wide = generator.OneIn(10);
    const std::string a = generator.Number(wide ? 300 : 25, wide ? 300 : 20);
    const std::string e = generator.Tolerance();
    const std::string second = generator.Tolerance();
    // Relies on the three modes having the values 0 to 2.
    const Mode mode = static_cast<Mode>(generator.Below(3));
    std::string s;
    // Two of the four draws lead to a bound, because random numbers almost never land close enough
    // to one to test the exact decision.
    switch (generator.Below(4)) {
      case 0:  // anything
        s = generator.Number(wide ? 300 : 25, wide ? 300 : 20);
        break;
      case 1:  // a bound exactly, or a unit off in some digit
      case 2: {
        // With both tolerances in play, either one may supply the bound that the output is built
        // on.
        const bool relative = mode == Mode::kRelative || (mode == Mode::kEither && generator.OneIn(2));
        // Follows Decide(): in kEither the relative tolerance is `second`, in kRelative it is `e`.
        const std::string& radius = mode == Mode::kEither && relative ? second : e;
        // -1, 0 or 1: a unit below the bound, the bound itself, or a unit above it.
        const int offset = static_cast<int>(generator.Below(3)) - 1;
        s = Boundary(a, radius, relative, generator.OneIn(2) ? 1 : -1, offset,
                     static_cast<int>(generator.Below(60)));
        break;
      }
      default:  // the answer itself, written otherwise
        // A radius of 0 and no offset leave the answer's value but not its spelling: 1.5 comes
        // back as "15e-1". It has to be within every tolerance drawn, 0 included.
        s = Boundary(a, "0", false, 1, 0, 0);
        break;
    }
    bool within = OracleWithin(s, a, e, mode == Mode::kEither ? Mode::kAbsolute : mode);
    if (mode == Mode::kEither) within = within || OracleWithin(s, a, second, Mode::kRelative);
    const ToleranceVerdict got = Decide(s, a, e, mode, second);
    // kUndecided equals neither verdict and so counts as a mismatch: numbers of these sizes fit
    // into the held digits and have to be decided.
    if (got != Verdict(within)) {
      ++mismatches;
      ADD_FAILURE() << s << " against " << a << ", " << Name(mode) << " " << e << " / " << second << ": "
                    << Name(got) << ", the oracle " << Name(Verdict(within));
    }
  }
  EXPECT_EQ(mismatches, 0);
}

// ---------------------------------------------------------------------------
// Messages
// ---------------------------------------------------------------------------

std::string Formatted(const ApproximateNumber& n) {
  // The string is built from the length that FormatApproximate() returns, so the text in the
  // buffer need not end with a zero byte.
  char text[kApproximateTextSize];
  return std::string(text, FormatApproximate(n, text));
}

TEST(ExactToleranceMessage, ErrorsAsAJudgeMessageShowsThem) {
  struct Case {
    const char* output;
    const char* answer;
    const char* absolute;
    const char* relative;
  };
  // For 105 against 100 the absolute error is 5 and the relative one 5 / 100. An answer of 0
  // leaves the relative error undefined, and an output whose exponent is not held leaves both
  // undefined. The exponent has at least two digits and grows as needed, as in e+999999999999, far
  // past what a double can show.
  for (const Case& c : {Case{"1.4", "1", "4.000000e-01", "4.000000e-01"},
                        Case{"105", "100", "5.000000e+00", "5.000000e-02"},
                        Case{"1", "0", "1.000000e+00", "undefined"},
                        Case{"0.9999994999997", "1.0000005", "1.000000e-06", "9.999998e-07"},
                        Case{"1.00000049999994", "1", "4.999999e-07", "4.999999e-07"},
                        Case{"1.00000095", "1", "9.500000e-07", "9.500000e-07"},
                        // The absolute error rounds its exact 8th digit 5 up; the relative one is
                        // formed in double arithmetic and not checked at such a tie.
                        Case{"1.00000012345675", "1", "1.234568e-07", nullptr},
                        Case{"2", "2", "0.000000e+00", "0.000000e+00"},
                        Case{"-1e999999999999", "1e999999999999", "2.000000e+999999999999", "2.000000e+00"},
                        Case{"1e1000000000000000000", "1", "undefined", "undefined"}}) {
    const auto output = Parsed(c.output);
    const auto answer = Parsed(c.answer);
    const ApproximateErrors errors = ApproximateErrorsOf(*output, *answer);
    EXPECT_EQ(Formatted(errors.absolute), c.absolute) << c.output << " against " << c.answer;
    // A null relative text marks a case whose relative error is not checked.
    if (c.relative != nullptr) {
      EXPECT_EQ(Formatted(errors.relative), c.relative) << c.output << " against " << c.answer;
    }
  }
}

}  // namespace
