#include "realcheck/extended.h"

#include <bit>
#include <cstdint>
#include <optional>

#include "framework/wide_arithmetic.h"

namespace realcheck {

// Every operation has the same shape: unpack the operands, settle the special
// cases (NaNs, infinities, zeros), then compute the exact result, or the exact
// result truncated with a sticky bit, in a 128-bit significand, and hand it to
// RoundAndPack. Rounding, underflow and overflow are decided only there.
//
// Encodings the format defines but arithmetic treats specially are handled the
// way the x87 handles them: a pseudo-denormal (exponent 0, integer bit set) is
// read with exponent 1, and an unnormal, a pseudo-infinity or a pseudo-NaN
// (integer bit clear with an exponent other than 0) is an invalid operand.

namespace {

using std::int32_t;
using std::uint16_t;
using std::uint32_t;
using std::uint64_t;

constexpr int kSignificandBits = 64;
constexpr uint64_t kIntegerBit = uint64_t{1} << (kSignificandBits - 1);
constexpr uint64_t kQuietBit = kIntegerBit >> 1;  // the top fraction bit, set in a quiet NaN
constexpr uint64_t kFractionMask = ~kIntegerBit;
constexpr uint64_t kAllOnes = ~uint64_t{0};
// In the word below the significand, the weight of half a unit in the last place.
constexpr uint64_t kHalfUnit = kIntegerBit;

constexpr int32_t kMinNormalExponent = 1;
constexpr int32_t kMaxFiniteExponent = kExtendedMaxBiasedExponent - 1;

// The NaN the x87 produces for an invalid operation: negative and quiet, with no payload.
constexpr Extended kDefaultNaN = MakeExtended(true, kExtendedMaxBiasedExponent, kIntegerBit | kQuietBit);

enum class Kind { kZero, kFinite, kInfinity, kNaN, kUnsupported };

// An operand taken apart. For kFinite the significand has its integer bit set
// and the exponent is biased, below 1 for a subnormal that was normalised, so
// that the value is significand * 2^(exponent - bias - 63).
struct Unpacked {
  Kind kind = Kind::kZero;
  bool negative = false;
  int32_t exponent = 0;
  uint64_t significand = 0;
};

int CountLeadingZeros(uint64_t x) { return std::countl_zero(x); }

Unpacked Unpack(Extended x) {
  Unpacked result;
  result.negative = IsNegative(x);
  result.exponent = BiasedExponent(x);
  result.significand = x.significand;
  const bool integer_bit = (x.significand & kIntegerBit) != 0;
  if (result.exponent == kExtendedMaxBiasedExponent) {
    if (!integer_bit) {
      result.kind = Kind::kUnsupported;
    } else {
      result.kind = (x.significand & kFractionMask) == 0 ? Kind::kInfinity : Kind::kNaN;
    }
  } else if (result.exponent == 0) {
    if (x.significand == 0) {
      result.kind = Kind::kZero;
    } else {
      // Subnormals share the scale of the smallest normal exponent.
      const int shift = CountLeadingZeros(x.significand);
      result.kind = Kind::kFinite;
      result.exponent = kMinNormalExponent - shift;
      result.significand = x.significand << shift;
    }
  } else {
    result.kind = integer_bit ? Kind::kFinite : Kind::kUnsupported;
  }
  return result;
}

Extended Zero(bool negative) { return MakeExtended(negative, 0, 0); }

Extended Infinity(bool negative) { return MakeExtended(negative, kExtendedMaxBiasedExponent, kIntegerBit); }

Extended InvalidOperation(ExtendedFlags& flags) {
  flags |= kFlagInvalid;
  return kDefaultNaN;
}

bool IsSignalingNaN(Extended x) { return (x.significand & kQuietBit) == 0; }

// At least one operand is a NaN (and none is an unsupported encoding). As the
// x87 does: the NaN with the larger significand wins, the positive one when
// both significands are equal; a quiet NaN's significand is always the larger
// since it has the quiet bit. The result is made quiet, and a signaling
// operand raises invalid.
Extended PropagateNaN(Extended a, Kind a_kind, Extended b, Kind b_kind, ExtendedFlags& flags) {
  if ((a_kind == Kind::kNaN && IsSignalingNaN(a)) || (b_kind == Kind::kNaN && IsSignalingNaN(b))) {
    flags |= kFlagInvalid;
  }
  Extended chosen = a;
  if (a_kind != Kind::kNaN) {
    chosen = b;
  } else if (b_kind == Kind::kNaN) {
    if (b.significand > a.significand || (b.significand == a.significand && !IsNegative(b))) {
      chosen = b;
    }
  }
  chosen.significand |= kQuietBit;
  return chosen;
}

// The result of an operation of which an operand is an unsupported encoding
// (invalid) or a NaN (propagated); nothing when both operands are numbers.
std::optional<Extended> NaNOperandResult(Extended a, const Unpacked& x, Extended b, const Unpacked& y,
                                         ExtendedFlags& flags) {
  if (x.kind == Kind::kUnsupported || y.kind == Kind::kUnsupported) {
    return InvalidOperation(flags);
  }
  if (x.kind == Kind::kNaN || y.kind == Kind::kNaN) {
    return PropagateNaN(a, x.kind, b, y.kind, flags);
  }
  return std::nullopt;
}

// Shifts right by count bits; any 1 bit shifted out is ORed into the lowest
// bit, so a rounding decision made on the result is the one the exact value
// would get.
Wide ShiftRightJam(Wide x, uint32_t count) {
  constexpr uint32_t kWord = kSignificandBits;
  Wide result;
  if (count == 0) {
    result = x;
  } else if (count < kWord) {
    result.high = x.high >> count;
    result.low = (x.high << (kWord - count)) | (x.low >> count) | ((x.low << (kWord - count)) != 0 ? 1u : 0u);
  } else if (count == kWord) {
    result.low = x.high | (x.low != 0 ? 1u : 0u);
  } else if (count < 2 * kWord) {
    result.low = (x.high >> (count - kWord)) | (((x.high << (2 * kWord - count)) | x.low) != 0 ? 1u : 0u);
  } else {
    result.low = (x.high | x.low) != 0 ? 1u : 0u;
  }
  return result;
}

bool RoundsUp(Wide x) { return x.low > kHalfUnit || (x.low == kHalfUnit && (x.high & 1) != 0); }

// The funnel every inexact result goes through. The value is
// (value.high + value.low / 2^64) * 2^(exponent - bias - 63) with the integer
// bit of value.high set; the exponent may lie outside the format's range.
// Rounds to nearest, ties to even, at 64 bits, or at the reduced precision of
// a subnormal; tininess is detected after rounding, as the x87 does.
Extended RoundAndPack(bool negative, int32_t exponent, Wide value, ExtendedFlags& flags) {
  if (exponent < kMinNormalExponent) {
    // Tiny unless rounding at full precision would carry up to the smallest normal.
    const bool tiny = exponent < kMinNormalExponent - 1 || value.high != kAllOnes || value.low < kHalfUnit;
    value = ShiftRightJam(value, static_cast<uint32_t>(kMinNormalExponent - exponent));
    if (value.low != 0) {
      flags |= kFlagInexact | (tiny ? kFlagUnderflow : 0u);
    }
    if (RoundsUp(value)) {
      ++value.high;  // cannot carry out: the integer bit was shifted away
    }
    // Rounding up from the largest subnormal gives the smallest normal.
    const bool normal = (value.high & kIntegerBit) != 0;
    return MakeExtended(negative, static_cast<uint16_t>(normal ? kMinNormalExponent : 0), value.high);
  }
  if (value.low != 0) {
    flags |= kFlagInexact;
  }
  if (RoundsUp(value)) {
    ++value.high;
    if (value.high == 0) {  // carried into the next binade
      value.high = kIntegerBit;
      ++exponent;
    }
  }
  if (exponent > kMaxFiniteExponent) {
    flags |= kFlagOverflow | kFlagInexact;
    return Infinity(negative);
  }
  return MakeExtended(negative, static_cast<uint16_t>(exponent), value.high);
}

// As RoundAndPack for any value that is not zero: shifts it left until the
// integer bit is set first.
Extended NormalizeRoundAndPack(bool negative, int32_t exponent, Wide value, ExtendedFlags& flags) {
  if (value.high == 0) {
    value.high = value.low;
    value.low = 0;
    exponent -= kSignificandBits;
  }
  const int shift = CountLeadingZeros(value.high);
  if (shift != 0) {
    value.high = (value.high << shift) | (value.low >> (kSignificandBits - shift));
    value.low <<= shift;
    exponent -= shift;
  }
  return RoundAndPack(negative, exponent, value, flags);
}

// A finite operand repacked exactly (a renormalised subnormal or a
// pseudo-denormal gets its canonical encoding back).
Extended Repack(const Unpacked& x, ExtendedFlags& flags) {
  return RoundAndPack(x.negative, x.exponent, Wide{x.significand, 0}, flags);
}

Wide Add128(Wide a, Wide b, bool& carry) {
  Wide sum;
  sum.low = a.low + b.low;
  const uint64_t low_carry = sum.low < a.low ? 1u : 0u;
  sum.high = a.high + b.high + low_carry;
  carry = sum.high < a.high || (sum.high == a.high && low_carry != 0);
  return sum;
}

Wide Subtract128(Wide a, Wide b) {  // a >= b
  Wide difference;
  difference.low = a.low - b.low;
  difference.high = a.high - b.high - (a.low < b.low ? 1u : 0u);
  return difference;
}

bool MagnitudeLess(const Unpacked& a, const Unpacked& b) {  // both finite and not zero
  return a.exponent < b.exponent || (a.exponent == b.exponent && a.significand < b.significand);
}

// Both finite and not zero.
Extended AddFinite(Unpacked a, Unpacked b, ExtendedFlags& flags) {
  if (MagnitudeLess(a, b)) {
    const Unpacked larger = b;
    b = a;
    a = larger;
  }
  const Wide larger{a.significand, 0};
  const Wide smaller = ShiftRightJam(Wide{b.significand, 0}, static_cast<uint32_t>(a.exponent - b.exponent));
  if (a.negative == b.negative) {
    bool carry = false;
    Wide sum = Add128(larger, smaller, carry);
    int32_t exponent = a.exponent;
    if (carry) {
      sum = ShiftRightJam(sum, 1);
      sum.high |= kIntegerBit;
      ++exponent;
    }
    return RoundAndPack(a.negative, exponent, sum, flags);
  }
  const Wide difference = Subtract128(larger, smaller);
  if (difference.high == 0 && difference.low == 0) {
    return Zero(false);  // an exact cancellation is +0 when rounding to nearest
  }
  return NormalizeRoundAndPack(a.negative, a.exponent, difference, flags);
}

Extended AddSigned(Extended a, Extended b, bool negate_b, ExtendedFlags& flags) {
  const Unpacked x = Unpack(a);
  Unpacked y = Unpack(b);
  // A NaN keeps its sign, also in a subtraction.
  if (const std::optional<Extended> result = NaNOperandResult(a, x, b, y, flags)) {
    return *result;
  }
  y.negative = y.negative != negate_b;
  if (x.kind == Kind::kInfinity) {
    if (y.kind == Kind::kInfinity && y.negative != x.negative) {
      return InvalidOperation(flags);
    }
    return Infinity(x.negative);
  }
  if (y.kind == Kind::kInfinity) {
    return Infinity(y.negative);
  }
  if (x.kind == Kind::kZero) {
    return y.kind == Kind::kZero ? Zero(x.negative && y.negative) : Repack(y, flags);
  }
  if (y.kind == Kind::kZero) {
    return Repack(x, flags);
  }
  return AddFinite(x, y, flags);
}

// Divides two significands: quotient bits and the round and sticky bits
// below them, in the form RoundAndPack takes. A dividend at least the divisor
// gives a quotient in [1, 2), whose 64 bits are floor(dividend * 2^63 /
// divisor); a smaller one a quotient in (1/2, 1), computed one bit further.
// Either way the top word of the shifted dividend stays below the divisor,
// so one 128-by-64-bit division yields the 64 bits; the remainder then gives
// the next bit and whether anything is left below it.
Wide DivideSignificands(uint64_t dividend, uint64_t divisor, bool& dividend_smaller) {
  dividend_smaller = dividend < divisor;
  const Wide shifted = dividend_smaller ? Wide{dividend, 0} : Wide{dividend >> 1, dividend << (kSignificandBits - 1)};
  uint64_t remainder = 0;
  const uint64_t quotient = Divide128By64(shifted, divisor, remainder);
  // Twice the remainder against the divisor, without the 65th bit: remainder < divisor.
  const bool round_bit = remainder >= divisor - remainder;
  const uint64_t rest = round_bit ? remainder - (divisor - remainder) : remainder;
  return Wide{quotient, (round_bit ? kHalfUnit : 0u) | (rest != 0 ? 1u : 0u)};
}

}  // namespace

Extended ExtendedFromInteger(std::uint64_t value) {
  if (value == 0) {
    return Zero(false);
  }
  const int shift = CountLeadingZeros(value);
  return MakeExtended(false, static_cast<uint16_t>(kExtendedExponentBias + kSignificandBits - 1 - shift),
                      value << shift);
}

Extended Add(Extended a, Extended b, ExtendedFlags& flags) { return AddSigned(a, b, false, flags); }

Extended Subtract(Extended a, Extended b, ExtendedFlags& flags) { return AddSigned(a, b, true, flags); }

Extended Multiply(Extended a, Extended b, ExtendedFlags& flags) {
  const Unpacked x = Unpack(a);
  const Unpacked y = Unpack(b);
  if (const std::optional<Extended> result = NaNOperandResult(a, x, b, y, flags)) {
    return *result;
  }
  const bool negative = x.negative != y.negative;
  if (x.kind == Kind::kInfinity || y.kind == Kind::kInfinity) {
    if (x.kind == Kind::kZero || y.kind == Kind::kZero) {
      return InvalidOperation(flags);
    }
    return Infinity(negative);
  }
  if (x.kind == Kind::kZero || y.kind == Kind::kZero) {
    return Zero(negative);
  }
  // The product of two significands in [2^63, 2^64) lies in [2^126, 2^128):
  // with the integer bit at the top of the high word the exponent is the sum
  // plus one, and normalising takes at most one step back.
  const Wide product = Multiply64To128(x.significand, y.significand);
  return NormalizeRoundAndPack(negative, x.exponent + y.exponent - kExtendedExponentBias + 1, product, flags);
}

Extended Divide(Extended a, Extended b, ExtendedFlags& flags) {
  const Unpacked x = Unpack(a);
  const Unpacked y = Unpack(b);
  if (const std::optional<Extended> result = NaNOperandResult(a, x, b, y, flags)) {
    return *result;
  }
  const bool negative = x.negative != y.negative;
  if (x.kind == Kind::kInfinity) {
    return y.kind == Kind::kInfinity ? InvalidOperation(flags) : Infinity(negative);
  }
  if (y.kind == Kind::kInfinity) {
    return Zero(negative);
  }
  if (y.kind == Kind::kZero) {
    if (x.kind == Kind::kZero) {
      return InvalidOperation(flags);
    }
    flags |= kFlagDivideByZero;
    return Infinity(negative);
  }
  if (x.kind == Kind::kZero) {
    return Zero(negative);
  }
  // A quotient of significands in [1, 2) keeps the exponent difference; one
  // in (1/2, 1) was computed one bit further and is one binade lower.
  bool dividend_smaller = false;
  const Wide quotient = DivideSignificands(x.significand, y.significand, dividend_smaller);
  const int32_t exponent = x.exponent - y.exponent + kExtendedExponentBias - (dividend_smaller ? 1 : 0);
  return RoundAndPack(negative, exponent, quotient, flags);
}

namespace {

// Orders magnitudes; neither operand is a NaN or unsupported.
int CompareMagnitudes(const Unpacked& a, const Unpacked& b) {
  const auto rank = [](Kind kind) { return kind == Kind::kZero ? 0 : kind == Kind::kFinite ? 1 : 2; };
  if (rank(a.kind) != rank(b.kind)) {
    return rank(a.kind) < rank(b.kind) ? -1 : 1;
  }
  if (a.kind != Kind::kFinite) {
    return 0;
  }
  if (MagnitudeLess(a, b)) {
    return -1;
  }
  return MagnitudeLess(b, a) ? 1 : 0;
}

}  // namespace

namespace {

// A normal value: a biased exponent neither 0 nor the maximum, and the
// explicit integer bit set.
bool IsNormal(Extended x) {
  const std::uint16_t exponent = BiasedExponent(x);
  return exponent != 0 && exponent != kExtendedMaxBiasedExponent && (x.significand & kIntegerBit) != 0;
}

}  // namespace

bool LessOrEqual(Extended a, Extended b) {
  // Two normal values, the usual case, order by their sign, then their
  // exponent and significand as one number.
  if (IsNormal(a) && IsNormal(b)) {
    if (IsNegative(a) != IsNegative(b)) return IsNegative(a);
    const bool magnitude_at_most = BiasedExponent(a) != BiasedExponent(b) ? BiasedExponent(a) < BiasedExponent(b)
                                                                          : a.significand <= b.significand;
    const bool magnitude_at_least = BiasedExponent(a) != BiasedExponent(b) ? BiasedExponent(a) > BiasedExponent(b)
                                                                           : a.significand >= b.significand;
    return IsNegative(a) ? magnitude_at_least : magnitude_at_most;
  }
  const Unpacked x = Unpack(a);
  const Unpacked y = Unpack(b);
  const auto unordered = [](Kind kind) { return kind == Kind::kNaN || kind == Kind::kUnsupported; };
  if (unordered(x.kind) || unordered(y.kind)) {
    return false;
  }
  // Zeros of both signs are equal, so only a value below zero counts as negative.
  const bool x_below_zero = x.negative && x.kind != Kind::kZero;
  const bool y_below_zero = y.negative && y.kind != Kind::kZero;
  if (x_below_zero != y_below_zero) {
    return x_below_zero;
  }
  const int order = CompareMagnitudes(x, y);
  return x_below_zero ? order >= 0 : order <= 0;
}

// 10^n = 5^n * 2^n: the significand is 5^n rounded to its top 64 bits (to
// nearest; no power of 5 lies halfway), and the unbiased exponent is n plus
// the position, counted from 0, of the top bit of 5^n. "Rounded up" means the bits cut off were
// more than half a unit.
const Extended kPowersOfTenBy8[10] = {
    MakeExtended(false, 0x4019, 0xBEBC200000000000),  // 10^8: exact (5^8 has 19 bits)
    MakeExtended(false, 0x4034, 0x8E1BC9BF04000000),  // 10^16: exact (5^16 has 38 bits)
    MakeExtended(false, 0x4069, 0x9DC5ADA82B70B59E),  // 10^32: 5^32 has 75 bits; rounded up
    MakeExtended(false, 0x40D3, 0xC2781F49FFCFA6D5),  // 10^64: 5^64 has 149 bits; rounded down
    MakeExtended(false, 0x41A8, 0x93BA47C980E98CE0),  // 10^128: 5^128 has 298 bits; rounded up
    MakeExtended(false, 0x4351, 0xAA7EEBFB9DF9DE8E),  // 10^256: 5^256 has 595 bits; rounded up
    MakeExtended(false, 0x46A3, 0xE319A0AEA60E91C7),  // 10^512: 5^512 has 1189 bits; rounded up
    MakeExtended(false, 0x4D48, 0xC976758681750C17),  // 10^1024: 5^1024 has 2378 bits; rounded down
    MakeExtended(false, 0x5A92, 0x9E8B3B5DC53D5DE5),  // 10^2048: 5^2048 has 4756 bits; rounded up
    MakeExtended(false, 0x7525, 0xC46052028A20979B),  // 10^4096: 5^4096 has 9511 bits; rounded up
};

}  // namespace realcheck
