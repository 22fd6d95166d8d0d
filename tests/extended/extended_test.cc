// The portable extended arithmetic: its constants proved nearest by exact
// integer arithmetic, special operands, hand-derived rounding boundaries, and
// the committed vectors computed by the x87 hardware, checked bit for bit.

#include "realcheck/extended.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "checks/real_check_epsilon.h"
#include "tests/extended/extended_test_support.h"

using namespace realcheck;
using real_check::Epsilon;

namespace {

constexpr std::uint64_t kIntegerBit = std::uint64_t{1} << 63;
constexpr std::uint64_t kAllOnes = ~std::uint64_t{0};

// Named operands. Exponents are biased; 0x3FFF is 2^0.
constexpr Extended kZero = MakeExtended(false, 0, 0);
constexpr Extended kNegativeZero = MakeExtended(true, 0, 0);
constexpr Extended kOne = MakeExtended(false, 0x3FFF, kIntegerBit);
constexpr Extended kNegativeOne = MakeExtended(true, 0x3FFF, kIntegerBit);
constexpr Extended kTwo = MakeExtended(false, 0x4000, kIntegerBit);
constexpr Extended kThree = MakeExtended(false, 0x4000, 0xC000000000000000);
constexpr Extended kHalf = MakeExtended(false, 0x3FFE, kIntegerBit);
constexpr Extended kMinSubnormal = MakeExtended(false, 0, 1);                     // 2^-16445
constexpr Extended kMaxSubnormal = MakeExtended(false, 0, kAllOnes >> 1);         // 2^-16382 (1 - 2^-63)
constexpr Extended kMinNormal = MakeExtended(false, 1, kIntegerBit);              // 2^-16382
constexpr Extended kMaxFinite = MakeExtended(false, 0x7FFE, kAllOnes);            // 2^16384 (1 - 2^-64)
constexpr Extended kInfinity = MakeExtended(false, 0x7FFF, kIntegerBit);
constexpr Extended kNegativeInfinity = MakeExtended(true, 0x7FFF, kIntegerBit);
constexpr Extended kDefaultNaN = MakeExtended(true, 0x7FFF, 0xC000000000000000);
constexpr Extended kQuietNaN = MakeExtended(false, 0x7FFF, 0xC000000000000123);
constexpr Extended kLargerQuietNaN = MakeExtended(true, 0x7FFF, 0xC000000000000456);
constexpr Extended kSignalingNaN = MakeExtended(false, 0x7FFF, 0x8000000000000789);
constexpr Extended kQuietedSignalingNaN = MakeExtended(false, 0x7FFF, 0xC000000000000789);
constexpr Extended kUnnormal = MakeExtended(false, 0x3FFF, kIntegerBit >> 1);     // integer bit clear
constexpr Extended kPseudoInfinity = MakeExtended(false, 0x7FFF, 0);
constexpr Extended kPseudoDenormal = MakeExtended(false, 0, kIntegerBit | 1);      // means 2^-16382 (1 + 2^-63)

constexpr ExtendedFlags kNone = 0;
constexpr ExtendedFlags kX = kFlagInexact;
constexpr ExtendedFlags kXU = kFlagInexact | kFlagUnderflow;
constexpr ExtendedFlags kXO = kFlagInexact | kFlagOverflow;
constexpr ExtendedFlags kI = kFlagInvalid;
constexpr ExtendedFlags kZ = kFlagDivideByZero;

// A tiny unsigned big integer, enough to hold 10^4096 exactly.
class BigInteger {
 public:
  explicit BigInteger(std::uint64_t value) {
    limbs_.push_back(static_cast<std::uint32_t>(value));
    limbs_.push_back(static_cast<std::uint32_t>(value >> 32));
    Trim();
  }

  BigInteger& MultiplyBy(std::uint32_t factor) {
    std::uint64_t carry = 0;
    for (std::uint32_t& limb : limbs_) {
      const std::uint64_t product = std::uint64_t{limb} * factor + carry;
      limb = static_cast<std::uint32_t>(product);
      carry = product >> 32;
    }
    if (carry != 0) {
      limbs_.push_back(static_cast<std::uint32_t>(carry));
    }
    Trim();
    return *this;
  }

  BigInteger& MultiplyByPowerOfTen(unsigned exponent) {
    for (unsigned i = 0; i < exponent; ++i) {
      MultiplyBy(10);
    }
    return *this;
  }

  BigInteger& ShiftLeft(unsigned bits) {
    for (; bits >= 32; bits -= 32) {
      limbs_.insert(limbs_.begin(), 0);
    }
    if (bits != 0) {
      MultiplyBy(std::uint32_t{1} << bits);
    }
    Trim();
    return *this;
  }

  BigInteger& AddOne() {
    for (std::uint32_t& limb : limbs_) {
      if (++limb != 0) {
        return *this;
      }
    }
    limbs_.push_back(1);
    return *this;
  }

  friend bool operator<(const BigInteger& a, const BigInteger& b) {
    if (a.limbs_.size() != b.limbs_.size()) {
      return a.limbs_.size() < b.limbs_.size();
    }
    for (std::size_t i = a.limbs_.size(); i-- > 0;) {
      if (a.limbs_[i] != b.limbs_[i]) {
        return a.limbs_[i] < b.limbs_[i];
      }
    }
    return false;
  }

 private:
  void Trim() {
    while (!limbs_.empty() && limbs_.back() == 0) {
      limbs_.pop_back();
    }
  }

  std::vector<std::uint32_t> limbs_;  // least significant first
};

// True when x is the extended value nearest to 10^decimal_exponent, strictly
// (not a tie). With x = m * 2^s, that is |m * 2^s - 10^n| < 2^(s-1), or
// (2m - 1) * 2^s < 2 * 10^n < (2m + 1) * 2^s, compared in integers after
// moving negative powers to the other side. The lower bound assumes the unit
// below m is the same as above it, so m must not be 2^63.
::testing::AssertionResult IsNearestPowerOfTen(Extended x, int decimal_exponent) {
  if (IsNegative(x) || BiasedExponent(x) == 0 || (x.significand & kIntegerBit) == 0 || x.significand == kIntegerBit) {
    return ::testing::AssertionFailure() << FormatExtended(x) << " is not a positive normal with m > 2^63";
  }
  const int binary_exponent = BiasedExponent(x) - kExtendedExponentBias - 63;
  BigInteger below = BigInteger(x.significand - 1).ShiftLeft(1).AddOne();  // 2m - 1
  BigInteger above = BigInteger(x.significand).ShiftLeft(1).AddOne();      // 2m + 1
  BigInteger target(2);
  const auto scale = [](BigInteger& value, int decimal, int binary) {
    if (decimal > 0) {
      value.MultiplyByPowerOfTen(static_cast<unsigned>(decimal));
    }
    if (binary > 0) {
      value.ShiftLeft(static_cast<unsigned>(binary));
    }
  };
  scale(target, decimal_exponent, -binary_exponent);
  scale(below, -decimal_exponent, binary_exponent);
  scale(above, -decimal_exponent, binary_exponent);
  if (below < target && target < above) {
    return ::testing::AssertionSuccess();
  }
  return ::testing::AssertionFailure() << FormatExtended(x) << " is not the nearest value to 10^" << decimal_exponent;
}

Extended NextBelow(Extended x) {  // a positive normal, not a power of two
  x.significand -= 1;
  return x;
}

TEST(ExtendedConstants, PowersOfTenAreTheNearestValues) {
  for (int j = 0; j < 10; ++j) {
    EXPECT_TRUE(IsNearestPowerOfTen(kPowersOfTenBy8[j], 8 << j)) << "j = " << j;
  }
}

// The real check's tolerance (checks/real_check_epsilon.h).
TEST(ExtendedConstants, RealCheckEpsilonIsTheNearestValueToOneMillionth) {
  EXPECT_TRUE(IsNearestPowerOfTen(Epsilon, -6));
  EXPECT_EQ(Epsilon, MakeExtended(false, 0x3FEB, 0x8637BD05AF6C69B6));
}

TEST(ExtendedConstants, TheProofRejectsNeighbours) {
  Extended above = Epsilon;
  above.significand += 1;
  EXPECT_FALSE(IsNearestPowerOfTen(above, -6));
  EXPECT_FALSE(IsNearestPowerOfTen(NextBelow(Epsilon), -6));
  EXPECT_FALSE(IsNearestPowerOfTen(NextBelow(kPowersOfTenBy8[9]), 4096));
  EXPECT_FALSE(IsNearestPowerOfTen(kPowersOfTenBy8[9], 4095));
}

// 10^-6 is one rounding away from exact integers: 1 / 10^6 and 10 / 10^7.
TEST(ExtendedConstants, RealCheckEpsilonIsOneQuotientOfExactIntegers) {
  ExtendedFlags flags = 0;
  EXPECT_EQ(Divide(kOne, ExtendedFromInteger(1000000), flags), Epsilon);
  EXPECT_EQ(Divide(ExtendedFromInteger(10), ExtendedFromInteger(10000000), flags), Epsilon);
  EXPECT_EQ(flags, kX);
}

// 10 * 10^32 rounds once more and lands one unit above the nearest value to 10^33.
TEST(ExtendedConstants, TenTimesTenToThe32IsOneUnitAboveTheNearest) {
  ExtendedFlags flags = 0;
  const Extended product = Multiply(ExtendedFromInteger(10), kPowersOfTenBy8[2], flags);
  EXPECT_FALSE(IsNearestPowerOfTen(product, 33));
  EXPECT_TRUE(IsNearestPowerOfTen(NextBelow(product), 33));
}

struct Case {
  ExtendedOperation operation;
  Extended a;
  Extended b;
  Extended result;
  ExtendedFlags flags;
};

void CheckCases(const std::vector<Case>& cases) {
  for (const Case& c : cases) {
    ExtendedFlags flags = 0;
    const Extended result = Apply(c.operation, c.a, c.b, flags);
    EXPECT_EQ(FormatExtended(result), FormatExtended(c.result))
        << OperationName(c.operation) << ' ' << FormatExtended(c.a) << ' ' << FormatExtended(c.b);
    EXPECT_EQ(FormatFlags(flags), FormatFlags(c.flags))
        << OperationName(c.operation) << ' ' << FormatExtended(c.a) << ' ' << FormatExtended(c.b);
  }
}

constexpr ExtendedOperation kAdd = ExtendedOperation::kAdd;
constexpr ExtendedOperation kSub = ExtendedOperation::kSubtract;
constexpr ExtendedOperation kMul = ExtendedOperation::kMultiply;
constexpr ExtendedOperation kDiv = ExtendedOperation::kDivide;

TEST(ExtendedArithmetic, InvalidOperationsGiveTheDefaultNaN) {
  CheckCases({
      {kAdd, kInfinity, kNegativeInfinity, kDefaultNaN, kI},
      {kSub, kInfinity, kInfinity, kDefaultNaN, kI},
      {kSub, kNegativeInfinity, kNegativeInfinity, kDefaultNaN, kI},
      {kMul, kZero, kInfinity, kDefaultNaN, kI},
      {kMul, kNegativeInfinity, kNegativeZero, kDefaultNaN, kI},
      {kDiv, kZero, kNegativeZero, kDefaultNaN, kI},
      {kDiv, kNegativeInfinity, kInfinity, kDefaultNaN, kI},
      // Unnormals and pseudo-infinities are invalid operands, even beside a NaN.
      {kAdd, kUnnormal, kOne, kDefaultNaN, kI},
      {kMul, kQuietNaN, kPseudoInfinity, kDefaultNaN, kI},
  });
}

TEST(ExtendedArithmetic, InfinitiesAndDivisionByZero) {
  CheckCases({
      {kAdd, kInfinity, kInfinity, kInfinity, kNone},
      {kSub, kInfinity, kNegativeInfinity, kInfinity, kNone},
      {kAdd, kMaxFinite, kNegativeInfinity, kNegativeInfinity, kNone},
      {kMul, kNegativeInfinity, kMinSubnormal, kNegativeInfinity, kNone},
      {kDiv, kInfinity, kZero, kInfinity, kNone},
      {kDiv, kOne, kInfinity, kZero, kNone},
      {kDiv, kNegativeOne, kInfinity, kNegativeZero, kNone},
      {kDiv, kOne, kZero, kInfinity, kZ},
      {kDiv, kNegativeOne, kZero, kNegativeInfinity, kZ},
      {kDiv, kMinSubnormal, kNegativeZero, kNegativeInfinity, kZ},
  });
}

// A NaN operand comes back quiet; of two NaNs the larger significand wins
// (a quiet one is always larger than a signaling one), the positive one on a
// tie; a signaling NaN raises invalid. A subtraction keeps the NaN's sign.
TEST(ExtendedArithmetic, NaNsPropagate) {
  CheckCases({
      {kAdd, kQuietNaN, kOne, kQuietNaN, kNone},
      {kSub, kOne, kLargerQuietNaN, kLargerQuietNaN, kNone},
      {kMul, kOne, kSignalingNaN, kQuietedSignalingNaN, kI},
      {kDiv, kQuietNaN, kLargerQuietNaN, kLargerQuietNaN, kNone},
      {kDiv, kLargerQuietNaN, kQuietNaN, kLargerQuietNaN, kNone},
      {kAdd, kSignalingNaN, kQuietNaN, kQuietNaN, kI},
      {kAdd, Negate(kQuietNaN), kQuietNaN, kQuietNaN, kNone},
      {kMul, kInfinity, kQuietNaN, kQuietNaN, kNone},
      {kDiv, kZero, kSignalingNaN, kQuietedSignalingNaN, kI},
  });
}

// Exact results carry the sign rules: an exact cancellation is +0, a sum of
// two negative zeros is -0, a product or quotient takes the signs' exclusive or.
TEST(ExtendedArithmetic, ZerosHaveTheRightSign) {
  const Extended x = MakeExtended(false, 0x4005, 0xC90FDAA22168C235);
  CheckCases({
      {kSub, x, x, kZero, kNone},
      {kSub, Negate(x), Negate(x), kZero, kNone},
      {kAdd, Negate(x), x, kZero, kNone},
      {kAdd, kMinSubnormal, Negate(kMinSubnormal), kZero, kNone},
      {kAdd, kNegativeZero, kNegativeZero, kNegativeZero, kNone},
      {kAdd, kZero, kNegativeZero, kZero, kNone},
      {kSub, kNegativeZero, kZero, kNegativeZero, kNone},
      {kSub, kZero, kZero, kZero, kNone},
      {kSub, kZero, kNegativeZero, kZero, kNone},
      {kAdd, kNegativeZero, kMinSubnormal, kMinSubnormal, kNone},
      {kMul, kNegativeZero, kThree, kNegativeZero, kNone},
      {kMul, kNegativeZero, Negate(kThree), kZero, kNone},
      {kDiv, kZero, Negate(kThree), kNegativeZero, kNone},
      // -2^-16445 * 2^-70 is far below half the smallest subnormal.
      {kMul, Negate(kMinSubnormal), MakeExtended(false, 0x3FFF - 70, kIntegerBit), kNegativeZero, kXU},
  });
}

// Results next to a rounding decision, with the exact value and its two
// neighbours worked out by hand. "ulp" is the distance between neighbours.
TEST(ExtendedArithmetic, RoundingBoundaries) {
  const Extended max_integer = MakeExtended(false, 0x403E, kAllOnes);  // 2^64 - 1
  const Extended two_to_64 = MakeExtended(false, 0x403F, kIntegerBit);
  const Extended two_to_minus_64 = MakeExtended(false, 0x3FFF - 64, kIntegerBit);
  const Extended two_to_minus_65 = MakeExtended(false, 0x3FFF - 65, kIntegerBit);
  const Extended read_prefix = MakeExtended(false, 0x403D, 0x8AC7230489E80002);    // 5000000000000000001
  const Extended read_rounded = MakeExtended(false, 0x4040, 0xAD78EBC5AC620002);   // 50000000000000000008
  const Extended half_ulp_of_max = MakeExtended(false, 0x3FFF + 16319, kIntegerBit);  // max's ulp is 2^16320
  CheckCases({
      // 2^64 - 1 + 1 carries into the next binade exactly.
      {kAdd, max_integer, kOne, two_to_64, kNone},
      // 2^64 - 1 + 0.5 lies halfway between 2^64 - 1 (odd significand) and
      // 2^64 (even): up to 2^64.
      {kAdd, max_integer, kHalf, two_to_64, kX},
      // 2^64 - 2 + 0.5 lies halfway between 2^64 - 2 (even) and 2^64 - 1: stays.
      {kAdd, MakeExtended(false, 0x403E, kAllOnes - 1), kHalf, MakeExtended(false, 0x403E, kAllOnes - 1), kX},
      // Above 1 the ulp is 2^-63: 1 + 2^-64 is a tie and goes to 1 (even);
      // 1 + 1.5 * 2^-64 is past the tie and goes up to 1 + 2^-63.
      {kAdd, kOne, two_to_minus_64, kOne, kX},
      {kAdd, kOne, MakeExtended(false, 0x3FFF - 64, 0xC000000000000000), MakeExtended(false, 0x3FFF, kIntegerBit | 1),
       kX},
      // Below 1 the ulp is 2^-64: 1 - 2^-64 is exact; 1 - 2^-65 is a tie between
      // 1 - 2^-64 (all-ones significand, odd) and 1 (even): up to 1.
      {kSub, kOne, two_to_minus_64, MakeExtended(false, 0x3FFE, kAllOnes), kNone},
      {kSub, kOne, two_to_minus_65, kOne, kX},
      // 5000000000000000001 * 10 = 50000000000000000010 lies in [2^65, 2^66)
      // where the ulp is 4: halfway between ...008 (significand ...0002, even)
      // and ...012 (odd): down to ...008. Adding 1 then stays at ...008
      // (1 away, against 3).
      {kMul, read_prefix, ExtendedFromInteger(10), read_rounded, kX},
      {kAdd, read_rounded, kOne, read_rounded, kX},
      // 1/3 = 0.010101...b: the significand 0xAAAA...AA is followed by
      // 0.1010...b > 1/2 of a unit: up to ...AB. 2/3 likewise one binade higher.
      {kDiv, kOne, kThree, MakeExtended(false, 0x3FFD, 0xAAAAAAAAAAAAAAAB), kX},
      {kDiv, kTwo, kThree, MakeExtended(false, 0x3FFE, 0xAAAAAAAAAAAAAAAB), kX},
      // The largest value's significand is odd: adding half its ulp is a tie
      // that rounds up, past the range, so overflow to infinity; a quarter
      // of an ulp rounds back down.
      {kAdd, kMaxFinite, half_ulp_of_max, kInfinity, kXO},
      {kSub, Negate(kMaxFinite), half_ulp_of_max, kNegativeInfinity, kXO},
      {kAdd, kMaxFinite, MakeExtended(false, 0x3FFF + 16318, kIntegerBit), kMaxFinite, kX},
      {kMul, MakeExtended(false, 0x7FFE, kIntegerBit), kTwo, kInfinity, kXO},
      {kDiv, kMaxFinite, kHalf, kInfinity, kXO},
  });
}

// Subnormal results are rounded at their reduced precision, a unit of
// 2^-16445; underflow is raised when such a result is inexact and tiny, tiny
// meaning below 2^-16382 after rounding to 64 bits with an unbounded exponent.
TEST(ExtendedArithmetic, GradualUnderflow) {
  CheckCases({
      // The largest subnormal plus one unit is the smallest normal, exactly;
      // and back.
      {kAdd, kMaxSubnormal, kMinSubnormal, kMinNormal, kNone},
      {kSub, kMinNormal, kMinSubnormal, kMaxSubnormal, kNone},
      // Halving the smallest normal is exact, so no underflow.
      {kDiv, kMinNormal, kTwo, MakeExtended(false, 0, kIntegerBit >> 1), kNone},
      // Half a unit is a tie between 0 (even) and 1 unit: down to zero.
      {kMul, kMinSubnormal, kHalf, kZero, kXU},
      {kDiv, Negate(kMinSubnormal), kTwo, kNegativeZero, kXU},
      // 0.75 of a unit rounds up to one unit; 1.5 and 2.5 units go to 2.
      {kMul, kMinSubnormal, MakeExtended(false, 0x3FFE, 0xC000000000000000), kMinSubnormal, kXU},
      {kMul, MakeExtended(false, 0, 3), kHalf, MakeExtended(false, 0, 2), kXU},
      {kMul, MakeExtended(false, 0, 5), kHalf, MakeExtended(false, 0, 2), kXU},
      // 1 / (2^16384 (1 - 2^-64)) = 2^-16384 (1 + 2^-64 + ...): the excess is
      // an eighth of a unit, so the result is 2^-16384 = 0x2000... units.
      {kDiv, kOne, kMaxFinite, MakeExtended(false, 0, kIntegerBit >> 2), kXU},
      // 2^-16382 (1 - 2^-64) is halfway between the largest subnormal (odd)
      // and the smallest normal: up to the normal. With an unbounded exponent
      // it would be exact and below 2^-16382, so it is tiny: underflow.
      {kMul, kMinNormal, MakeExtended(false, 0x3FFE, kAllOnes), kMinNormal, kXU},
      // (1 + 2^-63) * 2^-16382 (1 - 2^-63) = 2^-16382 (1 - 2^-126) rounds up
      // to 2^-16382 even with 64 bits and an unbounded exponent: not tiny, so
      // inexact without underflow.
      {kMul, MakeExtended(false, 0x3FFF, kIntegerBit | 1), kMaxSubnormal, kMinNormal, kX},
  });
}

TEST(ExtendedArithmetic, PseudoDenormalsReadAsTheSmallestExponent) {
  CheckCases({
      {kAdd, kPseudoDenormal, kZero, MakeExtended(false, 1, kIntegerBit | 1), kNone},
      {kSub, kPseudoDenormal, MakeExtended(false, 1, kIntegerBit | 1), kZero, kNone},
  });
}

TEST(ExtendedArithmetic, FlagsAccumulate) {
  ExtendedFlags flags = kFlagInvalid;
  EXPECT_EQ(Add(kOne, kOne, flags), kTwo);
  EXPECT_EQ(flags, kFlagInvalid);
  Divide(kOne, kThree, flags);
  Multiply(kMaxFinite, kTwo, flags);
  EXPECT_EQ(flags, kFlagInvalid | kFlagInexact | kFlagOverflow);
}

TEST(ExtendedArithmetic, NegateAndMagnitudeChangeOnlyTheSign) {
  EXPECT_EQ(Negate(kZero), kNegativeZero);
  EXPECT_EQ(Negate(kNegativeZero), kZero);
  EXPECT_EQ(Negate(kSignalingNaN), MakeExtended(true, 0x7FFF, kSignalingNaN.significand));
  EXPECT_EQ(Negate(kMaxSubnormal), MakeExtended(true, 0, kMaxSubnormal.significand));
  EXPECT_EQ(Magnitude(kNegativeInfinity), kInfinity);
  EXPECT_EQ(Magnitude(kDefaultNaN), MakeExtended(false, 0x7FFF, kDefaultNaN.significand));
  EXPECT_EQ(Magnitude(kOne), kOne);
}

TEST(ExtendedArithmetic, IntegersConvertExactly) {
  EXPECT_EQ(ExtendedFromInteger(0), kZero);
  EXPECT_EQ(ExtendedFromInteger(1), kOne);
  EXPECT_EQ(ExtendedFromInteger(3), kThree);
  EXPECT_EQ(ExtendedFromInteger(10), MakeExtended(false, 0x4002, 0xA000000000000000));
  EXPECT_EQ(ExtendedFromInteger(5000000000000000001), MakeExtended(false, 0x403D, 0x8AC7230489E80002));
  EXPECT_EQ(ExtendedFromInteger(kAllOnes), MakeExtended(false, 0x403E, kAllOnes));
}

TEST(ExtendedArithmetic, LessOrEqualOrdersAsTheHardware) {
  struct Comparison {
    Extended a;
    Extended b;
    bool less_or_equal;
  };
  const Comparison comparisons[] = {
      {kZero, kNegativeZero, true},
      {kNegativeZero, kZero, true},
      {kOne, kOne, true},
      {kOne, kTwo, true},
      {kTwo, kOne, false},
      {Negate(kTwo), kNegativeOne, true},
      {kNegativeOne, Negate(kTwo), false},
      {kNegativeZero, kMinSubnormal, true},
      {kMinSubnormal, kZero, false},
      {Negate(kMinSubnormal), kNegativeZero, true},
      {kMaxSubnormal, kMinNormal, true},
      {kMinNormal, kMaxSubnormal, false},
      {kNegativeInfinity, Negate(kMaxFinite), true},
      {Negate(kMaxFinite), kNegativeInfinity, false},
      {kMaxFinite, kInfinity, true},
      {kInfinity, kInfinity, true},
      {kOne, kQuietNaN, false},
      {kQuietNaN, kOne, false},
      {kQuietNaN, kQuietNaN, false},
      {kSignalingNaN, kInfinity, false},
      {kUnnormal, kInfinity, false},
      // A pseudo-denormal equals the normal with the same significand and exponent 1.
      {kPseudoDenormal, MakeExtended(false, 1, kPseudoDenormal.significand), true},
      {MakeExtended(false, 1, kPseudoDenormal.significand), kPseudoDenormal, true},
  };
  for (const Comparison& c : comparisons) {
    EXPECT_EQ(LessOrEqual(c.a, c.b), c.less_or_equal) << FormatExtended(c.a) << " <= " << FormatExtended(c.b);
  }
}

TEST(ExtendedVectorFormat, RoundTripsAndRejectsMalformedLines) {
  const ExtendedVector vector{ExtendedOperation::kDivide, kOne, kThree, MakeExtended(false, 0x3FFD, 0xAAAAAAAAAAAAAAAB),
                              kFlagInexact};
  const std::string line = FormatVector(vector);
  EXPECT_EQ(line, "div 3FFF:8000000000000000 4000:C000000000000000 3FFD:AAAAAAAAAAAAAAAB x");
  const auto parsed = ParseVector(line);
  ASSERT_TRUE(parsed.has_value());
  EXPECT_EQ(FormatVector(*parsed), line);
  for (const char* bad : {
           "div 3FFF:8000000000000000 4000:C000000000000000 3FFD:AAAAAAAAAAAAAAAB",     // no flags
           "mod 3FFF:8000000000000000 4000:C000000000000000 3FFD:AAAAAAAAAAAAAAAB x",   // no such operation
           "div 3FFF:800000000000000 4000:C000000000000000 3FFD:AAAAAAAAAAAAAAAB x",    // 15 digits
           "div 3FFF:8000000000000000 4000:c000000000000000 3FFD:AAAAAAAAAAAAAAAB x",   // lower case
           "div 3FFF:8000000000000000 4000:C000000000000000 3FFD:AAAAAAAAAAAAAAAB xx",  // repeated flag
           "div 3FFF:8000000000000000 4000:C000000000000000 3FFD:AAAAAAAAAAAAAAAB ox",  // out of order
           "div 3FFF:8000000000000000 4000:C000000000000000 3FFD:AAAAAAAAAAAAAAAB x 1", // extra field
       }) {
    EXPECT_FALSE(ParseVector(bad).has_value()) << bad;
  }
}

// Vectors computed by the x87 (see extended_vector_generator.cc); every line
// must parse and match in value and in every flag.
TEST(ExtendedVectors, MatchTheHardwareBitForBit) {
  std::ifstream file(EXTENDED_VECTORS_PATH);
  ASSERT_TRUE(file.is_open()) << EXTENDED_VECTORS_PATH;
  constexpr int kMismatchesShown = 10;
  constexpr int kMinimumPerOperation = 500;
  int per_operation[4] = {};
  int mismatches = 0;
  std::string line;
  for (int line_number = 1; std::getline(file, line); ++line_number) {
    if (line.empty() || line[0] == '#') {
      continue;
    }
    const auto vector = ParseVector(line);
    ASSERT_TRUE(vector.has_value()) << "line " << line_number << ": " << line;
    ++per_operation[static_cast<int>(vector->operation)];
    ExtendedFlags flags = 0;
    const Extended result = Apply(vector->operation, vector->a, vector->b, flags);
    if (result != vector->result || flags != vector->flags) {
      ADD_FAILURE() << "line " << line_number << ": " << line << "\n  gives " << FormatExtended(result) << ' '
                    << FormatFlags(flags);
      if (++mismatches == kMismatchesShown) {
        return;
      }
    }
  }
  for (const ExtendedOperation operation : kExtendedOperations) {
    EXPECT_GE(per_operation[static_cast<int>(operation)], kMinimumPerOperation) << OperationName(operation);
  }
}

}  // namespace
