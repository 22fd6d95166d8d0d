// ConvertReal takes its steps faster than one by one: digits summed in a
// 64-bit integer while that is exact, and the powers up to 10^27 exact from a
// table, dividing by their reciprocals; ConvertRealToken reads a plain token
// in one pass besides. Here both must give the bits and the acceptance of
// ConvertRealStepByStep, which takes every step in extended arithmetic, on
// tokens made to sit where the shortcuts begin and end.
//
// READING_DIFF_TOKENS sets the number of random tokens (a long run: e.g.
// 100000000), READING_DIFF_SEED the seed.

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

constexpr std::uint64_t kQuickTokens = 300000;
constexpr std::uint64_t kDefaultSeed = 0x7E57FA57C0DEu;
constexpr int kMismatchesShown = 5;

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

// Compares the two conversions on each token; returns the number of mismatches.
class Comparison {
 public:
  void Check(const std::string& token) {
    const ScannedReal scanned = ScanReal(token);
    const ConvertedReal fast = ConvertReal(scanned);
    const ConvertedReal reference = ConvertRealStepByStep(scanned);
    // The one-pass reading of plain tokens, against the same reference.
    const ConvertedReal one_pass = ConvertRealToken(token);
    ++checked_;
    if (fast.is_number == reference.is_number && fast.value == reference.value &&
        one_pass.is_number == reference.is_number && one_pass.value == reference.value) {
      return;
    }
    if (++mismatches_ <= kMismatchesShown) {
      ADD_FAILURE() << "'" << token << "': " << Hex(fast) << ", one pass " << Hex(one_pass) << ", step by step "
                    << Hex(reference);
    }
  }
  int mismatches() const { return mismatches_; }
  std::uint64_t checked() const { return checked_; }

 private:
  int mismatches_ = 0;
  std::uint64_t checked_ = 0;
};

// (Built by joining: std::string::insert trips a false -Wrestrict in GCC 12.)
std::string WithPoint(const std::string& digits, std::size_t point) {
  return digits.substr(0, point) + "." + digits.substr(point);
}

// The digit strings where the 64-bit sum ends: 2^64 - 1 = 18446744073709551615
// and its neighbours, the largest sum 1844674407370955161 with every next
// digit (up to 5 it still fits), 19 and 20 nines, powers of ten.
std::vector<std::string> BoundaryDigits() {
  std::vector<std::string> digits = {"18446744073709551615", "18446744073709551616", "18446744073709551617",
                                     "18446744073709551614", "18446744073709551619", "18446744073709551610",
                                     "1844674407370955161",  "1844674407370955162",  "9999999999999999999",
                                     "99999999999999999999", "10000000000000000000", "1000000000000000000",
                                     "100000000000000000000", "12345678901234567890123", "1",
                                     "9",                    "0",                    "5",
                                     "000000000000000000000000018446744073709551616"};
  for (char d = '0'; d <= '9'; ++d) {
    digits.push_back(std::string("1844674407370955161") + d);
    digits.push_back(std::string("1844674407370955161") + d + "9");
    digits.push_back(std::string("1844674407370955161") + d + "0000000000");
  }
  // A run of 2^64 - 1 and digits after it that round up, down and to even.
  for (const char* tail : {"5", "50", "51", "49", "5000000000000000000001", "99999999999999999999"}) {
    digits.push_back(std::string("18446744073709551615") + tail);
    digits.push_back(std::string("9223372036854775808") + tail);  // 2^63
  }
  return digits;
}

// Exponents where the scaling's paths meet: the exact powers up to 27, the
// step by 10^4096, the limit 4998, and those that underflow or overflow.
std::vector<int> BoundaryExponents() {
  std::vector<int> exponents;
  for (int k = -32; k <= 32; ++k) exponents.push_back(k);
  for (int base : {4096, 4932, 4951, 4960, 4998}) {
    for (int k = base - 6; k <= base + 6; ++k) {
      if (k <= kRealExponentLimit) {
        exponents.push_back(k);
        exponents.push_back(-k);
      }
    }
  }
  return exponents;
}

// Every boundary digit string, with its point in every position (and none),
// under every boundary exponent and both signs.
TEST(RealConvertFastTest, BoundaryTokensMatchTheStepByStepConversion) {
  Comparison comparison;
  for (const std::string& digits : BoundaryDigits()) {
    for (std::size_t point = 0; point <= digits.size() + 1; ++point) {
      const std::string mantissa = point <= digits.size() ? WithPoint(digits, point) : digits;
      for (int exponent : BoundaryExponents()) {
        const std::string written = mantissa + "e" + std::to_string(exponent);
        comparison.Check(written);
        comparison.Check("-" + written);
      }
      comparison.Check(mantissa);
    }
  }
  std::printf("%llu boundary tokens, %d mismatches\n", static_cast<unsigned long long>(comparison.checked()),
              comparison.mismatches());
  EXPECT_EQ(comparison.mismatches(), 0);
}

// Values that reach the largest finite value and the subnormals exactly at
// their edges: the largest finite value's digits, the smallest subnormal
// 2^-16445 (about 3.6452e-4951) and the smallest normal 2^-16382 (about
// 3.3621e-4932) written to many digits and scaled up and down around them.
TEST(RealConvertFastTest, RangeEdgesMatchTheStepByStepConversion) {
  Comparison comparison;
  for (const char* digits : {"118973149535723176502", "11897314953572317650857593266280070162",
                             "364519953188247460252840593361941982", "33621031431120935062626778173217526",
                             "18225997659412373012642029668097099081", "5", "25", "1"}) {
    for (int k = -4998; k <= 4998; k += 1) {
      const std::string token = std::string(digits) + "e" + std::to_string(k);
      comparison.Check(token);
    }
  }
  std::printf("%llu range-edge tokens, %d mismatches\n", static_cast<unsigned long long>(comparison.checked()),
              comparison.mismatches());
  EXPECT_EQ(comparison.mismatches(), 0);
}

// Where the one-pass reading of plain tokens ends and the two steps take
// over: faults the plain form does not hold, bytes next to digits that a
// test of eight bytes at once might take for them, and 19 and 20 digits.
TEST(RealConvertFastTest, TokensAtThePlainFormsEdgesMatchTheStepByStepConversion) {
  Comparison comparison;
  const std::string near_digits[] = {"/", ":", "\x80", "\xB0", "\xB9", "\xBA", "\xF0", "\x10", "\x19", "\xFF", "\x00"};
  for (const char* token : {"1e", "1e+", "1e-", "-1e", ".", "-.", "+.", ".e5", "5.", "5.e2", "e5", "+", "-", "",
                            "--1", "+-1", "1ee5", "1e5e", "1.2.3", "1e$10", "1e-$10", "1E5000", "1e4998", "1e-4999",
                            "1e0000000000000000004", "0x10", "1,5", "12345678e", "1234567890123456789e",
                            "1234567890123456789", "12345678901234567890", "0.1234567890123456789",
                            "0.12345678901234567890", "1234567890.123456789", "1234567890.1234567890",
                            "00000000000000000001", "-00000000000000000000000000001.5"}) {
    comparison.Check(token);
  }
  for (const std::string& odd : near_digits) {
    for (std::size_t digits = 0; digits <= 17; ++digits) {
      const std::string run = std::string("12345678901234567").substr(0, digits);
      comparison.Check(run + odd);
      comparison.Check(run + odd + "5");
      comparison.Check("1." + run + odd);
      comparison.Check(odd + run);
    }
  }
  EXPECT_EQ(comparison.mismatches(), 0);
}

// Seeded random tokens: 1 to 45 digits, now and then up to 255, leading
// zeros, a point anywhere or none, exponents mostly small and sometimes at the
// range's ends, hexadecimal ones too.
class TokenGenerator {
 public:
  explicit TokenGenerator(std::uint64_t seed) : state_(seed) {}

  std::string Next() {
    std::string token;
    if (OneIn(3)) token += OneIn(2) ? "-" : "+";
    std::string digits;
    const std::size_t zeros = OneIn(4) ? Below(25) : 0;
    digits.append(zeros, '0');
    const std::size_t length = OneIn(50) ? 1 + Below(230) : 1 + Below(OneIn(2) ? 21 : 45);
    for (std::size_t i = 0; i < length; ++i) {
      // Runs of 9s and 0s make carries and exact values likely.
      const std::uint64_t pick = Below(10);
      digits += pick == 0 ? '9' : pick == 1 ? '0' : static_cast<char>('0' + Below(10));
    }
    token += OneIn(5) ? digits : WithPoint(digits, Below(digits.size() + 1));
    if (!OneIn(4)) token += Exponent(static_cast<int>(length));
    return token.size() > 255 ? token.substr(0, 255) : token;
  }

 private:
  std::string Exponent(int length) {
    const std::uint64_t kind = Below(10);
    int exponent = 0;
    if (kind < 6) {
      exponent = static_cast<int>(Below(61)) - 30;
    } else if (kind < 8) {
      exponent = static_cast<int>(Below(2 * kRealExponentLimit + 1)) - kRealExponentLimit;
    } else {
      // Near the range's ends, taking the digits' own length into account.
      const int edge = OneIn(2) ? 4932 - length : -4950 - length;
      exponent = edge + static_cast<int>(Below(21)) - 10;
      if (exponent > kRealExponentLimit) exponent = kRealExponentLimit;
      if (exponent < -kRealExponentLimit) exponent = -kRealExponentLimit;
    }
    if (OneIn(20)) {
      char hex[16];
      std::snprintf(hex, sizeof hex, "%X", static_cast<unsigned>(exponent));
      return std::string("e$") + hex;
    }
    std::string mark = OneIn(2) ? "e" : "E";
    return mark + std::to_string(exponent);
  }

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

TEST(RealConvertFastTest, RandomTokensMatchTheStepByStepConversion) {
  const std::uint64_t count = FromEnvironment("READING_DIFF_TOKENS", kQuickTokens);
  const std::uint64_t seed = FromEnvironment("READING_DIFF_SEED", kDefaultSeed);
  TokenGenerator generator(seed);
  Comparison comparison;
  for (std::uint64_t i = 0; i < count && comparison.mismatches() < kMismatchesShown; ++i) {
    comparison.Check(generator.Next());
  }
  std::printf("%llu random tokens, seed 0x%llX, %d mismatches\n",
              static_cast<unsigned long long>(comparison.checked()), static_cast<unsigned long long>(seed),
              comparison.mismatches());
  EXPECT_EQ(comparison.mismatches(), 0);
}

}  // namespace
