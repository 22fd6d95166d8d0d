// Fixed-point notation against the C library's printf of the hardware's long
// double, which writes the exact digits and rounds to nearest with ties to
// even: random values of every magnitude and dyadic fractions full of ties,
// at every number of decimals.

#include <gtest/gtest.h>

#include <cstdint>
#include <cmath>
#include <random>
#include <string>

#include "framework/fixed_text.h"
#include "tests/extended/extended_x87_oracle.h"

using namespace realcheck;

namespace {

constexpr int kRandomValues = 4000;
constexpr std::uint64_t kTopBit = std::uint64_t{1} << 63;

std::string Fixed(Extended value, int decimals) {
  char text[kMaxFixedTextLength];
  std::size_t length = 0;
  if (!FormatFixed(value, decimals, text, length)) return "(none)";
  return std::string(text, length);
}

// printf writes "-0.00" for a negative value that rounds to zero; the
// framework writes no sign there.
std::string WithoutNegativeZero(std::string text) {
  if (text[0] == '-' && text.find_first_not_of("0.", 1) == std::string::npos) text.erase(0, 1);
  return text;
}

void ExpectSameAsPrintf(Extended value, int decimals) {
  EXPECT_EQ(Fixed(value, decimals), WithoutNegativeZero(X87Fixed(value, decimals)))
      << std::hex << value.sign_exponent << ' ' << value.significand << std::dec << " at " << decimals;
}

TEST(FixedTextX87, RandomValuesOfEveryMagnitude) {
  std::mt19937_64 random(0x5EEDF1ED);
  for (int i = 0; i < kRandomValues; ++i) {
    // Mostly where the decimals decide, sometimes anywhere in the range.
    const int spread = i % 8 == 0 ? 16000 : 160;
    const int exponent = static_cast<int>(random() % static_cast<std::uint64_t>(2 * spread + 1)) - spread;
    const auto biased = static_cast<std::uint16_t>(kExtendedExponentBias + exponent);
    const Extended value = MakeExtended((random() & 1) != 0, biased, random() | kTopBit);
    ExpectSameAsPrintf(value, static_cast<int>(random() % (kMaxFixedDecimals + 1)));
  }
}

TEST(FixedTextX87, DyadicFractionsWithTies) {
  std::mt19937_64 random(0x71E5);
  for (int i = 0; i < kRandomValues; ++i) {
    const std::uint64_t numerator = random() >> (random() % 60);
    if (numerator == 0) continue;
    int top = 63;
    while ((numerator >> top & 1u) == 0) --top;
    const int shift = static_cast<int>(random() % 40);
    const Extended value = MakeExtended(false, static_cast<std::uint16_t>(kExtendedExponentBias + top - shift),
                                        numerator << (63 - top));
    for (int decimals = 0; decimals <= 12; ++decimals) ExpectSameAsPrintf(value, decimals);
  }
}

TEST(FixedTextX87, DenormalsAndDoubles) {
  std::mt19937_64 random(0xDE40);
  for (int i = 0; i < 200; ++i) {
    ExpectSameAsPrintf(MakeExtended(false, 0, random() >> 1), kMaxFixedDecimals);
    const double d = std::ldexp(static_cast<double>(random() >> 11), static_cast<int>(random() % 2200) - 1150);
    EXPECT_EQ(ExtendedFromDouble(d), X87FromDouble(d)) << d;
    EXPECT_EQ(ExtendedFromDouble(-d), X87FromDouble(-d)) << d;
  }
}

}  // namespace
