// LongRealReader reads a real number's token of any length in pieces: it
// must give what ConvertReal gives for the whole token, bits and acceptance,
// however the token is cut, on the syntax's cases, on long tokens that keep
// only their significant digits, and where its own bounds lie (the digits
// that overflow the steps, the fraction digits' count that stops).
//
// LONG_READING_TOKENS sets the number of random long tokens, LONG_READING_SEED the seed.

#include "framework/long_real_reading.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "framework/real_reading.h"
#include "realcheck/extended.h"

using namespace realcheck;

namespace {

constexpr std::uint64_t kQuickTokens = 3000;
constexpr std::uint64_t kDefaultSeed = 0x10C6A11C0DEu;

std::uint64_t FromEnvironment(const char* name, std::uint64_t fallback) {
  const char* text = std::getenv(name);
  return text == nullptr || *text == '\0' ? fallback : std::strtoull(text, nullptr, 0);
}

std::string Hex(const ConvertedReal& x) {
  char text[48];
  std::snprintf(text, sizeof text, "%04X:%016llX%s", x.value.sign_exponent,
                static_cast<unsigned long long>(x.value.significand), x.is_number ? "" : " (not a number)");
  return text;
}

// Kept off the stack: the reader holds its digits.
LongRealReader reader;

// The token in pieces of `piece` bytes (0: whole).
ConvertedReal ReadInPieces(std::string_view token, std::size_t piece) {
  reader.Start();
  if (piece == 0) {
    reader.Feed(token);
  } else {
    for (std::size_t at = 0; at < token.size(); at += piece) reader.Feed(token.substr(at, piece));
  }
  return reader.Finish();
}

bool Same(const ConvertedReal& a, const ConvertedReal& b) {
  return a.is_number == b.is_number && (!a.is_number || a.value == b.value);
}

void ExpectAsWhole(const std::string& token, const std::string& what) {
  const ConvertedReal whole = ConvertReal(ScanReal(token));
  for (std::size_t piece : {std::size_t{0}, std::size_t{1}, std::size_t{2}, std::size_t{7}, std::size_t{4096}}) {
    const ConvertedReal read = ReadInPieces(token, piece);
    ASSERT_TRUE(Same(read, whole)) << what << " in pieces of " << piece << ": " << Hex(read) << ", whole "
                                   << Hex(whole) << " for '" << token.substr(0, 80) << "' (" << token.size()
                                   << " bytes)";
  }
}

TEST(LongRealReadingTest, TheSyntaxsCasesReadAsTheWholeToken) {
  const char* const tokens[] = {
      "1", "-1", "+1", "0", "-0", ".", "-.", "+.", "5.", ".5", "-.5e3", ".e5", "1.e-2", "00012.3400", "1e4998",
      "1e-4998", "1e4999", "0e4999", "1e$10", "1e-$10", "1E$FFFF", "1e$ffffffff", "1e$00000000000001",
      "1e$100000000", "1e$", "1e$x", "1e", "1e+", "1e-", "1ex", "1e+-1", "--1", "+-1", "", "+", "-", "e5",
      "+e5", "inf", "nan", "1,5", "0x1p3", "1e5x", "1.2.3", "12a", "1..2", "1e1e1", "1e0001", "1e100000000000",
      "-1e-100000000000", "123456789012345678901234567890", "18446744073709551615", "18446744073709551616",
      "1.18973149535723176502e4932", "1.18973149535723176503e4932", "3.6e-4951", "1.8e-4951", "$", "e", ".e",
  };
  for (const char* token : tokens) ExpectAsWhole(token, "case");
}

std::string Repeated(std::string_view unit, std::size_t count) {
  std::string text;
  for (std::size_t i = 0; i < count; ++i) text += unit;
  return text;
}

// Where the reader keeps less than the token: zeros before the first
// significant digit, the digits beyond which the steps overflow, and the
// fraction digits' count past its stop.
TEST(LongRealReadingTest, LongTokensReadAsTheWholeToken) {
  const std::string zeros(20000, '0');
  const std::vector<std::string> tokens = {
      zeros + "1",
      std::string("-") + zeros + std::string(".") + zeros + "25e-3",
      std::string("0.") + zeros + "1",
      std::string("0.") + zeros + "1e4998",
      std::string(".") + std::string(120000, '0') + "1",
      std::string(".") + std::string(120000, '0') + "1e4998",
      std::string("1.") + std::string(300, '0'),
      std::string("1.") + std::string(6000, '0'),
      std::string("0.1") + std::string(4931, '0'),
      std::string("0.1") + std::string(4932, '0'),
      std::string("0.1") + std::string(5100, '0') + "e-200",
      Repeated("1", 4933),
      Repeated("1", 4934),
      Repeated("9", 4932),
      Repeated("9", 4933),
      Repeated("1", kLongRealDigits) + "e-4998",
      Repeated("1", kLongRealDigits + 1) + "e-4998",
      std::string("0.") + Repeated("7", 4000) + "e-4998",
      Repeated("31415926535", 30) + std::string(".") + Repeated("27182818284", 30) + "e-300",
      zeros + std::string(".") + Repeated("3", 300) + "e$FFFFFF00",
      zeros + "1x",
      zeros + "1e",
      Repeated("1", kLongRealDigits + 10) + "x",
  };
  for (const std::string& token : tokens) ExpectAsWhole(token, "long");
}

// The bounds' effects, stated without the whole-token conversion: a mantissa
// longer than the steps can hold is no number, a tiny one is zero, and the
// zeros before the first significant digit change nothing but the scale.
TEST(LongRealReadingTest, LongTokensMeanWhatTheStepsMake) {
  EXPECT_FALSE(ReadInPieces(Repeated("1", 4934), 100).is_number);
  EXPECT_TRUE(ReadInPieces(Repeated("1", 4933), 100).is_number);
  EXPECT_FALSE(ReadInPieces(std::string("1.") + std::string(5000, '0'), 100).is_number);
  const ConvertedReal tiny = ReadInPieces(std::string("-0.") + std::string(9999, '0') + "1", 100);
  ASSERT_TRUE(tiny.is_number);
  EXPECT_EQ(tiny.value, Negate(ExtendedFromInteger(0)));
  const ConvertedReal scaled = ReadInPieces(std::string("0.") + std::string(4999, '0') + "1e4998", 100);
  ASSERT_TRUE(scaled.is_number);
  EXPECT_EQ(scaled.value, ConvertReal(ScanReal("1e-2")).value);
  const ConvertedReal leading = ReadInPieces(std::string(100000, '0') + "2.5", 100);
  ASSERT_TRUE(leading.is_number);
  EXPECT_EQ(leading.value, ConvertReal(ScanReal("2.5")).value);
}

// Seeded random long tokens: many leading zeros or none, hundreds to
// thousands of significant digits, a point anywhere, exponents across the
// range, now and then a fault.
class LongTokenGenerator {
 public:
  explicit LongTokenGenerator(std::uint64_t seed) : state_(seed) {}

  std::string Next() {
    std::string token;
    if (OneIn(3)) token += OneIn(2) ? "-" : "+";
    std::string digits(OneIn(2) ? Below(3000) : 0, '0');
    const std::size_t length = OneIn(3) ? 1 + Below(60) : 200 + Below(5200);
    for (std::size_t i = 0; i < length; ++i) {
      const std::uint64_t pick = Below(10);
      digits += pick < 3 ? '0' : static_cast<char>('0' + Below(10));
    }
    const std::size_t point = Below(digits.size() + 2);
    token += point <= digits.size() ? digits.substr(0, point) + "." + digits.substr(point) : digits;
    if (!OneIn(4)) {
      token += 'e';
      token += std::to_string(static_cast<int>(Below(2 * kRealExponentLimit + 1)) - kRealExponentLimit);
    }
    if (OneIn(20)) token.insert(Below(token.size() + 1), 1, "x.e-+$"[Below(6)]);
    return token;
  }

 private:
  std::uint64_t NextBits() {  // splitmix64
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15u);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9u;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBu;
    return z ^ (z >> 31);
  }
  std::uint64_t Below(std::uint64_t bound) { return NextBits() % bound; }
  bool OneIn(std::uint64_t n) { return Below(n) == 0; }

  std::uint64_t state_;
};

TEST(LongRealReadingTest, RandomLongTokensReadAsTheWholeToken) {
  const std::uint64_t count = FromEnvironment("LONG_READING_TOKENS", kQuickTokens);
  const std::uint64_t seed = FromEnvironment("LONG_READING_SEED", kDefaultSeed);
  LongTokenGenerator generator(seed);
  int numbers = 0;
  for (std::uint64_t i = 0; i < count; ++i) {
    const std::string token = generator.Next();
    const ConvertedReal whole = ConvertReal(ScanReal(token));
    const ConvertedReal read = ReadInPieces(token, 1 + i % 997);
    numbers += whole.is_number ? 1 : 0;
    ASSERT_TRUE(Same(read, whole)) << "token " << i << " (seed " << seed << "): " << Hex(read) << ", whole "
                                   << Hex(whole);
  }
  // Both kinds of outcome must have been seen, or the test says little.
  EXPECT_GT(numbers, static_cast<int>(count / 4));
  EXPECT_LT(numbers, static_cast<int>(count));
}

// A token of at most 255 bytes needs one step by 10^4096 at most; one with
// thousands of fraction digits two or more, and the value can still be
// normal after two (10^4900 scaled by 10^-8500). The fast conversion must
// take the same steps as the step-by-step one there too.
TEST(LongRealReadingTest, ScalingBeyondOneStepMatchesTheStepByStepConversion) {
  for (const std::string& token : {std::string("0.") + std::string(3599, '0') + Repeated("9", 4901),
                                   std::string("0.") + std::string(3599, '0') + Repeated("12345678", 612) + "e-150",
                                   std::string("-.") + std::string(5000, '0') + Repeated("5", 4000) + "e4998",
                                   std::string("0.") + std::string(9000, '0') + Repeated("9", 4900),
                                   std::string("0.") + std::string(12000, '0') + Repeated("1", 4932) + "e4998"}) {
    const ScannedReal scanned = ScanReal(token);
    const ConvertedReal fast = ConvertReal(scanned);
    const ConvertedReal steps = ConvertRealStepByStep(scanned);
    EXPECT_TRUE(Same(fast, steps)) << Hex(fast) << " " << Hex(steps);
    EXPECT_TRUE(Same(ReadInPieces(token, 333), steps));
  }
  const ConvertedReal normal = ConvertReal(ScanReal(std::string("0.") + std::string(3599, '0') + Repeated("9", 4901)));
  ASSERT_TRUE(normal.is_number);
  EXPECT_GT(BiasedExponent(normal.value), 0);  // about 10^-3599: normal, not zero
}

}  // namespace
