#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "framework/real_reading.h"
#include "realcheck/extended.h"

using namespace realcheck;

// The values a token converts to, checked bit for bit. Each expected pattern
// is written out with its derivation, and an exact oracle in this file (big
// integers, every operation rounded from its exact value) recomputes it, so no
// expectation comes from the code under test.

namespace {

// 10^-6 as the nearest extended value: 2^83 / 10^6 rounded, times 2^-83.
constexpr Extended kOneMillionth = MakeExtended(false, 0x3FEB, 0x8637BD05AF6C69B6);

constexpr int kBias = 16383;
constexpr int kSignificandBits = 64;
// The exponent of the smallest subnormal's unit: 2^(1 - 16383 - 63).
constexpr int kSmallestQuantum = 1 - kBias - (kSignificandBits - 1);
constexpr std::uint64_t kIntegerBit = std::uint64_t{1} << 63;

// An unsigned integer of any size, little-endian in 32-bit limbs.
class BigUint {
 public:
  BigUint() = default;
  explicit BigUint(std::uint64_t value) {
    for (; value != 0; value >>= 32) limbs_.push_back(static_cast<std::uint32_t>(value));
  }

  static BigUint PowerOfTen(int exponent) {
    BigUint result(1);
    for (int i = 0; i < exponent; ++i) result = result * BigUint(10);
    return result;
  }

  bool IsZero() const { return limbs_.empty(); }
  int BitLength() const {
    if (limbs_.empty()) return 0;
    int bits = static_cast<int>(limbs_.size() - 1) * 32;
    for (std::uint32_t top = limbs_.back(); top != 0; top >>= 1) ++bits;
    return bits;
  }
  // The low 64 bits.
  std::uint64_t Low64() const {
    std::uint64_t value = 0;
    if (limbs_.size() > 1) value = std::uint64_t{limbs_[1]} << 32;
    if (!limbs_.empty()) value |= limbs_[0];
    return value;
  }
  bool IsOdd() const { return !limbs_.empty() && (limbs_[0] & 1u) != 0; }

  BigUint ShiftedLeft(int bits) const {
    BigUint result;
    result.limbs_.assign(static_cast<std::size_t>(bits / 32), 0);
    const int small = bits % 32;
    std::uint32_t carry = 0;
    for (std::uint32_t limb : limbs_) {
      result.limbs_.push_back(small == 0 ? limb : (limb << small) | carry);
      carry = small == 0 ? 0 : limb >> (32 - small);
    }
    if (carry != 0) result.limbs_.push_back(carry);
    result.Trim();
    return result;
  }

  friend BigUint operator*(const BigUint& a, const BigUint& b) {
    BigUint result;
    result.limbs_.assign(a.limbs_.size() + b.limbs_.size(), 0);
    for (std::size_t i = 0; i < a.limbs_.size(); ++i) {
      std::uint64_t carry = 0;
      for (std::size_t j = 0; j < b.limbs_.size(); ++j) {
        const std::uint64_t t = std::uint64_t{a.limbs_[i]} * b.limbs_[j] + result.limbs_[i + j] + carry;
        result.limbs_[i + j] = static_cast<std::uint32_t>(t);
        carry = t >> 32;
      }
      result.limbs_[i + b.limbs_.size()] = static_cast<std::uint32_t>(carry);
    }
    result.Trim();
    return result;
  }

  friend BigUint operator+(const BigUint& a, const BigUint& b) {
    BigUint result;
    std::uint64_t carry = 0;
    for (std::size_t i = 0; i < std::max(a.limbs_.size(), b.limbs_.size()); ++i) {
      const std::uint64_t t = std::uint64_t{a.Limb(i)} + b.Limb(i) + carry;
      result.limbs_.push_back(static_cast<std::uint32_t>(t));
      carry = t >> 32;
    }
    if (carry != 0) result.limbs_.push_back(static_cast<std::uint32_t>(carry));
    return result;
  }

  // a - b for a >= b.
  friend BigUint operator-(const BigUint& a, const BigUint& b) {
    BigUint result;
    std::int64_t borrow = 0;
    for (std::size_t i = 0; i < a.limbs_.size(); ++i) {
      std::int64_t t = std::int64_t{a.Limb(i)} - b.Limb(i) - borrow;
      borrow = t < 0 ? 1 : 0;
      if (t < 0) t += std::int64_t{1} << 32;
      result.limbs_.push_back(static_cast<std::uint32_t>(t));
    }
    result.Trim();
    return result;
  }

  friend int Compare(const BigUint& a, const BigUint& b) {
    if (a.limbs_.size() != b.limbs_.size()) return a.limbs_.size() < b.limbs_.size() ? -1 : 1;
    for (std::size_t i = a.limbs_.size(); i-- > 0;) {
      if (a.limbs_[i] != b.limbs_[i]) return a.limbs_[i] < b.limbs_[i] ? -1 : 1;
    }
    return 0;
  }

  // Long division one bit at a time, for quotients of `quotient_bits` bits at most.
  static void Divide(const BigUint& a, const BigUint& b, int quotient_bits, BigUint& quotient,
                     BigUint& remainder) {
    quotient = BigUint();
    remainder = a;
    for (int bit = quotient_bits - 1; bit >= 0; --bit) {
      const BigUint shifted = b.ShiftedLeft(bit);
      if (Compare(remainder, shifted) >= 0) {
        remainder = remainder - shifted;
        quotient = quotient + BigUint(1).ShiftedLeft(bit);
      }
    }
  }

 private:
  std::uint32_t Limb(std::size_t i) const { return i < limbs_.size() ? limbs_[i] : 0; }
  void Trim() {
    while (!limbs_.empty() && limbs_.back() == 0) limbs_.pop_back();
  }

  std::vector<std::uint32_t> limbs_;
};

// The oracle: exact values rounded once to the nearest extended value, ties
// to even, subnormals below the smallest normal; beyond the largest finite
// value, infinity and `overflow` set.
struct Oracle {
  bool overflow = false;

  // numerator / denominator * 2^exponent, positive or zero.
  Extended Nearest(const BigUint& numerator, const BigUint& denominator, int exponent) {
    if (numerator.IsZero()) return MakeExtended(false, 0, 0);
    // The value lies in [2^top, 2^(top + 1)).
    int top = numerator.BitLength() - denominator.BitLength();
    if (Compare(numerator.ShiftedLeft(std::max(0, -top)), denominator.ShiftedLeft(std::max(0, top))) < 0) --top;
    top += exponent;
    // The unit of the last significand bit.
    int quantum = std::max(top - (kSignificandBits - 1), kSmallestQuantum);
    const int shift = exponent - quantum;
    const BigUint scaled = shift >= 0 ? numerator.ShiftedLeft(shift) : numerator;
    const BigUint divisor = shift >= 0 ? denominator : denominator.ShiftedLeft(-shift);
    BigUint quotient;
    BigUint remainder;
    BigUint::Divide(scaled, divisor, kSignificandBits + 1, quotient, remainder);
    const int half = Compare(remainder.ShiftedLeft(1), divisor);
    if (half > 0 || (half == 0 && quotient.IsOdd())) quotient = quotient + BigUint(1);
    if (quotient.BitLength() > kSignificandBits) {  // rounded up to 2^64
      quotient = BigUint(kIntegerBit);
      ++quantum;
    }
    const std::uint64_t significand = quotient.Low64();
    if (significand < kIntegerBit) return MakeExtended(false, 0, significand);
    const int biased = quantum + (kSignificandBits - 1) + kBias;
    if (biased >= kExtendedMaxBiasedExponent) {
      overflow = true;
      return MakeExtended(false, kExtendedMaxBiasedExponent, kIntegerBit);
    }
    return MakeExtended(false, static_cast<std::uint16_t>(biased), significand);
  }

  Extended Nearest(const BigUint& value) { return Nearest(value, BigUint(1), 0); }

  // Exact significand and exponent of a finite non-negative value.
  static BigUint Significand(Extended x) { return BigUint(x.significand); }
  static int Exponent(Extended x) {
    const int biased = BiasedExponent(x) == 0 ? 1 : BiasedExponent(x);
    return biased - kBias - (kSignificandBits - 1);
  }

  Extended Times(Extended a, Extended b) {
    return Nearest(Significand(a) * Significand(b), BigUint(1), Exponent(a) + Exponent(b));
  }
  Extended Over(Extended a, Extended b) {
    return Nearest(Significand(a), Significand(b), Exponent(a) - Exponent(b));
  }
  Extended Plus(Extended a, Extended b) {
    const int low = std::min(Exponent(a), Exponent(b));
    const BigUint sum = Significand(a).ShiftedLeft(Exponent(a) - low) + Significand(b).ShiftedLeft(Exponent(b) - low);
    return Nearest(sum, BigUint(1), low);
  }

  // 10^(8 * 2^j), each rounded once from the exact power.
  Extended PowerBy8(int j) { return Nearest(BigUint::PowerOfTen(8 << j)); }

  // The reading's steps, each operation rounded from its exact result.
  Extended Read(std::string_view digits, int k, bool negative) {
    Extended acc = Nearest(BigUint(0));
    for (char c : digits) {
      acc = Times(acc, Nearest(BigUint(10)));
      acc = Plus(acc, Nearest(BigUint(static_cast<std::uint64_t>(c - '0'))));
    }
    if (k > 4096) {
      acc = Times(acc, PowerBy8(9));
      k -= 4096;
    } else if (k < -4096) {
      acc = Over(acc, PowerBy8(9));
      k += 4096;
    }
    if (k != 0) {
      const int magnitude = k < 0 ? -k : k;
      Extended power = Nearest(BigUint::PowerOfTen(magnitude % 8));
      for (int j = 0; j <= 9; ++j) {
        if (((magnitude / 8) >> j) & 1) power = Times(power, PowerBy8(j));
      }
      acc = k > 0 ? Times(acc, power) : Over(acc, power);
    }
    return negative ? Negate(acc) : acc;
  }
};

std::string Hex(Extended x) {
  char text[40];
  std::snprintf(text, sizeof text, "%04X:%016llX", x.sign_exponent,
                static_cast<unsigned long long>(x.significand));
  return text;
}

ConvertedReal Convert(std::string_view token) {
  const ScannedReal scanned = ScanReal(token);
  EXPECT_EQ(scanned.error, RealSyntaxError::kNone) << token;
  return ConvertReal(scanned);
}

struct ValueCase {
  std::string_view token;
  std::string_view digits;  // the mantissa's digits, for the oracle
  int k;                    // exponent - fraction digits, for the oracle
  Extended expected;
};

// The largest finite value: 0x7FFE:FFFFFFFFFFFFFFFF, about 1.18973149535723177e4932.
constexpr Extended kLargestFinite = MakeExtended(false, 0x7FFE, ~std::uint64_t{0});

const ValueCase kValues[] = {
    // 1 / 10^6 rounded once: 10^6 = 0xF4240 is exact, and 2^83 / 10^6 =
    // 0x8637BD05AF6C69B5 + 0.649.. rounds up; 2^-20 <= 10^-6 < 2^-19 gives 0x3FEB.
    {"1e-6", "1", -6, MakeExtended(false, 0x3FEB, 0x8637BD05AF6C69B6)},
    // 10 / 10^7: the same exact quotient, rounded once.
    {"0.0000010", "00000010", -7, MakeExtended(false, 0x3FEB, 0x8637BD05AF6C69B6)},
    // 1000001 / 10^6 rounded once: 2^63 + 2^63 * 10^-6 = 0x800008637BD05AF6 + 0.776..
    // rounds up.
    {"1.000001", "1000001", -6, MakeExtended(false, 0x3FFF, 0x800008637BD05AF7)},
    // 5000000000000000001 is exact; times 10 it is 50000000000000000010, in
    // [2^65, 2^66) where the unit is 4: halfway between ...008 and ...012, so it
    // goes to the even significand ...008 / 4 = 0xAD78EBC5AC620002; adding 1
    // rounds back down. The nearest value to the text would be ...012.
    {"50000000000000000011", "50000000000000000011", 0, MakeExtended(false, 0x4040, 0xAD78EBC5AC620002)},
    // 10 * T[2], rounded: T[2] = 0x4069:9DC5ADA82B70B59E; times 10 is its
    // significand times 1.25 with the exponent up by 3 (0x406C), and
    // 0x9DC5ADA82B70B59E * 1.25 = 0xC5371912364CE305.8 exactly: a tie, rounded
    // to the even ...306. The nearest value to 10^33 is ...305.
    {"1e33", "1", 33, MakeExtended(false, 0x406C, 0xC5371912364CE306)},
    // k = 4932: times T[9], then k = 836 = 8 * 104 + 4 with 104 = 0b1101000, so
    // p = 10^4 * T[3] * T[5] * T[6]; the result is the nearest value to 10^4932.
    {"1e4932", "1", 4932, MakeExtended(false, 0x7FFE, 0xD72CB2A95C7EF6CD)},
    // k = 4096: no step by T[9] (k is not above 4096), p = T[9] itself.
    {"1e4096", "1", 4096, MakeExtended(false, 0x7525, 0xC46052028A20979B)},
    // 17 digits, exact; k = 4916: times T[9], then k = 820 = 8 * 102 + 4 with
    // 102 = 0b1100110, p = 10^4 * T[1] * T[2] * T[5] * T[6]. Just below the
    // largest finite value 0x7FFE:FFFFFFFFFFFFFFFF.
    {"1.1897314953572317e4932", "11897314953572317", 4916, MakeExtended(false, 0x7FFE, 0xFFFFFFFFFFFFFC10)},
    // 10^-4998 = 10^-4096 / 10^902: far below the smallest subnormal, 2^-16445,
    // about 3.6e-4951, so it rounds to zero.
    {"1e-4998", "1", -4998, MakeExtended(false, 0, 0)},
    {"-0", "0", 0, MakeExtended(true, 0, 0)},
    {"-.", "", 0, MakeExtended(true, 0, 0)},
    {".", "", 0, MakeExtended(false, 0, 0)},
    {"+.e5", "", 5, MakeExtended(false, 0, 0)},
    // $A is 10: 10^10 = 0x2540BE400 is exact.
    {"1E$A", "1", 10, MakeExtended(false, 0x4020, 0x9502F90000000000)},
    // -$10 is -16: 1 / T[1], with T[1] = 10^16 exact.
    {"1e-$10", "1", -16, MakeExtended(false, 0x3FC9, 0xE69594BEC44DE15B)},
    // $FFFFFFFF is -1: 1 / 10, the nearest value to 0.1 (0xCCCC...CCCC.CC rounds up).
    {"1e$FFFFFFFF", "1", -1, MakeExtended(false, 0x3FFB, 0xCCCCCCCCCCCCCCCD)},
    // -$FFFFFFFF is 1: 10 exactly.
    {"1e-$FFFFFFFF", "1", 1, MakeExtended(false, 0x4002, 0xA000000000000000)},
    // $FFFFEC7A is -4998: zero, as for 1e-4998.
    {"1e$FFFFEC7A", "1", -4998, MakeExtended(false, 0, 0)},
    // 1e5 = 0x186A0 exactly, with leading zeros in the exponent.
    {"1e0000000005", "1", 5, MakeExtended(false, 0x400F, 0xC350000000000000)},
    // 2^-16445 is about 3.645e-4951: the smallest subnormal.
    {"3.7e-4951", "37", -4952, MakeExtended(false, 0, 1)},
    {"-2.5", "25", -1, MakeExtended(true, 0x4000, 0xA000000000000000)},
};

TEST(RealConvertTest, ValuesMatchTheirDerivedBits) {
  for (const ValueCase& c : kValues) {
    SCOPED_TRACE(std::string(c.token));
    const ConvertedReal converted = Convert(c.token);
    EXPECT_TRUE(converted.is_number);
    EXPECT_EQ(Hex(converted.value), Hex(c.expected));
  }
}

TEST(RealConvertTest, DerivedBitsAgreeWithTheExactOracle) {
  for (const ValueCase& c : kValues) {
    SCOPED_TRACE(std::string(c.token));
    Oracle oracle;
    const bool negative = c.token[0] == '-';
    EXPECT_EQ(Hex(oracle.Read(c.digits, c.k, negative)), Hex(c.expected));
    EXPECT_FALSE(oracle.overflow);
  }
}

TEST(RealConvertTest, OneMillionthIsReadAsItsNearestValue) {
  EXPECT_EQ(Hex(Convert("1e-6").value), Hex(kOneMillionth));
  EXPECT_EQ(Hex(Convert("0.0000010").value), Hex(kOneMillionth));
  Oracle oracle;
  EXPECT_EQ(Hex(oracle.Nearest(BigUint(1), BigUint::PowerOfTen(6), 0)), Hex(kOneMillionth));
}

TEST(RealConvertTest, OnePointMillionthMinusOneExceedsOneMillionth) {
  const Extended value = Convert("1.000001").value;
  ASSERT_EQ(BiasedExponent(value), 0x3FFF);  // in [1, 2): units of 2^-63
  // value - 1 = (significand - 2^63) * 2^-63, exactly; 10^-6 is
  // 0x8637BD05AF6C69B6 * 2^-83. Scaled by 2^83 both are integers below 2^64.
  const std::uint64_t difference = (value.significand - kIntegerBit) << 20;
  ASSERT_EQ(BiasedExponent(kOneMillionth), 0x3FEB);
  EXPECT_GT(difference, kOneMillionth.significand);
  // About 2.4e-20 above 10^-6: 2^-83 is about 1.03e-25, so the gap is
  // roughly 230000 units of 2^-83.
  const std::uint64_t gap = difference - kOneMillionth.significand;
  EXPECT_GT(gap, 200000u);
  EXPECT_LT(gap, 260000u);
}

TEST(RealConvertTest, TwoRoundingsPerDigitDifferFromTheNearestValue) {
  Oracle oracle;
  // 50000000000000000011 and 50000000000000000008 = 12500000000000000002 * 4.
  const BigUint text = BigUint(5000000000000000001u) * BigUint(10) + BigUint(1);
  const BigUint read_exactly = BigUint(12500000000000000002u).ShiftedLeft(2);
  const Extended read = Convert("50000000000000000011").value;
  EXPECT_EQ(Hex(read), Hex(oracle.Nearest(read_exactly)));
  EXPECT_NE(Hex(read), Hex(oracle.Nearest(text)));
  EXPECT_EQ(Hex(oracle.Nearest(text)), "4040:AD78EBC5AC620003");  // 50000000000000000012
}

TEST(RealConvertTest, PowersOfTenAgainstTheirNearestValues) {
  Oracle oracle;
  const Extended nearest33 = oracle.Nearest(BigUint::PowerOfTen(33));
  const Extended read33 = Convert("1e33").value;
  EXPECT_EQ(read33.sign_exponent, nearest33.sign_exponent);
  EXPECT_EQ(read33.significand, nearest33.significand + 1);  // one unit in the last place above
  EXPECT_EQ(Hex(Convert("1e4932").value), Hex(oracle.Nearest(BigUint::PowerOfTen(4932))));
  EXPECT_EQ(Hex(Convert("1e4096").value), Hex(oracle.Nearest(BigUint::PowerOfTen(4096))));
}

TEST(RealConvertTest, ScalingTakesTheDefinedStepsInTheirOrder) {
  // Beyond 4096 in magnitude the value is scaled by T[9] = 10^4096 first and
  // by the rest after; at 4096 itself only by the power built from the bits.
  // Each pair holds the same value with the boundary between its two tokens,
  // so a boundary moved by one or the two steps taken in the other order
  // changes a rounding in one of them. A negative exponent divides by the
  // power: 3e-3 and 3e-6 round differently when multiplied by the rounded
  // reciprocal instead (checked below).
  struct ExponentCase {
    std::string_view token;
    std::string_view digits;
    int k;
  };
  for (const ExponentCase& c : {ExponentCase{"3e4097", "3", 4097}, ExponentCase{"30e4096", "30", 4096},
                                ExponentCase{"5e4100", "5", 4100}, ExponentCase{"50e4099", "50", 4099},
                                ExponentCase{"1.189731495357231765e4932", "1189731495357231765", 4914},
                                ExponentCase{"3e-4097", "3", -4097}, ExponentCase{"30e-4096", "30", -4096},
                                ExponentCase{"5e-4100", "5", -4100}, ExponentCase{"50e-4099", "50", -4099},
                                ExponentCase{"3e-3", "3", -3}, ExponentCase{"3e-6", "3", -6}}) {
    SCOPED_TRACE(std::string(c.token));
    Oracle oracle;
    EXPECT_EQ(Hex(Convert(c.token).value), Hex(oracle.Read(c.digits, c.k, false)));
    EXPECT_FALSE(oracle.overflow);
  }
  Oracle oracle;
  const Extended three = oracle.Nearest(BigUint(3));
  for (int k : {3, 6}) {
    const Extended power = oracle.Nearest(BigUint::PowerOfTen(k));
    EXPECT_NE(Hex(oracle.Over(three, power)), Hex(oracle.Times(three, oracle.Over(oracle.Nearest(BigUint(1)), power))))
        << "3e-" << k;
  }
}

TEST(RealConvertTest, OverflowBoundary) {
  const ConvertedReal below = Convert("1.1897314953572317e4932");
  EXPECT_TRUE(below.is_number);
  EXPECT_TRUE(LessOrEqual(below.value, kLargestFinite));
  EXPECT_NE(below.value, kLargestFinite);
  for (std::string_view token : {"1e4933", "2e4932", "1.1897314953572318e4932", "1.19e4932", "-1e4933",
                                 "1000000000e4924", "0.00001e4938"}) {
    SCOPED_TRACE(std::string(token));
    EXPECT_FALSE(Convert(token).is_number);
  }
}

TEST(RealConvertTest, OracleOverflowsWhereTheReadingDoes) {
  struct OverflowCase {
    std::string_view digits;
    int k;
  };
  for (const OverflowCase& c : {OverflowCase{"1", 4933}, OverflowCase{"2", 4932},
                                OverflowCase{"11897314953572318", 4916}, OverflowCase{"119", 4930}}) {
    SCOPED_TRACE(std::string(c.digits));
    Oracle oracle;
    oracle.Read(c.digits, c.k, false);
    EXPECT_TRUE(oracle.overflow);
  }
}

TEST(RealConvertTest, NegativeZeroComparesEqualToZero) {
  const Extended negative_zero = Convert("-0").value;
  EXPECT_TRUE(IsNegative(negative_zero));
  EXPECT_TRUE(LessOrEqual(negative_zero, Convert("0").value));
  EXPECT_TRUE(LessOrEqual(Convert("0").value, negative_zero));
}

TEST(RealConvertTest, SyntaxErrorIsNotANumber) {
  for (std::string_view token : {"0e4999", "1e4999", "abc", "1e$FFFF"}) {
    SCOPED_TRACE(std::string(token));
    EXPECT_FALSE(ConvertReal(ScanReal(token)).is_number);
  }
}

TEST(RealConvertTest, LongestTokensConvert) {
  // 255 nines: the accumulator passes 2^64 early and rounds at every step,
  // but stays far below the range (about 1e255).
  const std::string nines(255, '9');
  Oracle oracle;
  EXPECT_EQ(Hex(Convert(nines).value), Hex(oracle.Read(nines, 0, false)));
  // 254 fraction digits with the smallest exponent: k = -4998 - 254, beyond
  // -4096 by more than any power p reaches alone.
  const std::string fraction(254, '9');
  EXPECT_EQ(Hex(Convert("." + fraction + "e-4998").value), Hex(oracle.Read(fraction, -4998 - 254, false)));
  // The same digits scaled up stay in range: about 1e4744.
  EXPECT_EQ(Hex(Convert("." + fraction + "e4998").value), Hex(oracle.Read(fraction, 4998 - 254, false)));
}

}  // namespace
