#include "tests/extended/extended_operands.h"

#include <algorithm>

namespace realcheck {

namespace {

constexpr std::uint64_t kIntegerBit = std::uint64_t{1} << 63;
constexpr std::uint64_t kQuietBit = kIntegerBit >> 1;
constexpr std::int32_t kMaxFinite = kExtendedMaxBiasedExponent - 1;
constexpr std::int32_t kBias = kExtendedExponentBias;

}  // namespace

// Each draw is a statement of its own (or one operand of ?:), never two
// arguments of one call, whose order of evaluation the compiler chooses: the
// committed vectors must not depend on the compiler that built the generator.
std::uint64_t ExtendedOperandGenerator::NextBits() {  // splitmix64
  state_ += 0x9E3779B97F4A7C15u;
  std::uint64_t z = state_;
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9u;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBu;
  return z ^ (z >> 31);
}

std::uint64_t ExtendedOperandGenerator::Below(std::uint64_t bound) { return NextBits() % bound; }

std::int32_t ExtendedOperandGenerator::Between(std::int32_t low, std::int32_t high) {
  return low + static_cast<std::int32_t>(Below(static_cast<std::uint64_t>(high - low) + 1));
}

// A significand with its integer bit set, often with a pattern that makes
// the rounding bits interesting: all ones, a single bit, few bits, a short odd
// integer at the top, or a random value.
std::uint64_t ExtendedOperandGenerator::Significand() {
  switch (Below(8)) {
    case 0:
      return ~std::uint64_t{0} - Below(4);
    case 1:
      return kIntegerBit + Below(4);
    case 2: {
      std::uint64_t bits = kIntegerBit;
      for (std::uint64_t i = Below(4); i > 0; --i) {
        bits |= std::uint64_t{1} << Below(64);
      }
      return bits;
    }
    case 3: {  // an odd integer of 1 to 64 bits, moved to the top
      const auto width = static_cast<int>(1 + Below(64));
      const std::uint64_t odd = (NextBits() >> (64 - width)) | 1 | (std::uint64_t{1} << (width - 1));
      return odd << (64 - width);
    }
    case 4:  // a run of ones ending at a random place
      return ~std::uint64_t{0} << Below(64);
    default:
      return NextBits() | kIntegerBit;
  }
}

// The exact value significand * 2^(exponent - bias - 63), made subnormal by
// dropping low bits when the exponent is below 1, and clamped below infinity.
Extended ExtendedOperandGenerator::Scaled(bool negative, std::int32_t exponent, std::uint64_t significand) {
  if (exponent > kMaxFinite) {
    exponent = kMaxFinite;
  }
  if (exponent >= 1) {
    return MakeExtended(negative, static_cast<std::uint16_t>(exponent), significand);
  }
  const std::int32_t shift = 1 - exponent;
  const std::uint64_t subnormal = shift >= 64 ? 1 : significand >> shift;
  return MakeExtended(negative, 0, subnormal == 0 ? 1 : subnormal);
}

Extended ExtendedOperandGenerator::Special() {
  const bool negative = OneIn(2);
  switch (Below(10)) {
    case 0:
    case 1:
    case 2:
      return MakeExtended(negative, 0, 0);
    case 3:
    case 4:
      return MakeExtended(negative, kExtendedMaxBiasedExponent, kIntegerBit);
    case 5: {  // quiet NaN, often with a small payload so that two NaNs can tie
      const std::uint64_t payload = OneIn(2) ? Below(4) : NextBits() & (kQuietBit - 1);
      return MakeExtended(negative, kExtendedMaxBiasedExponent, kIntegerBit | kQuietBit | payload);
    }
    case 6: {  // signaling NaN
      const std::uint64_t payload = 1 + (OneIn(2) ? Below(4) : NextBits() & (kQuietBit - 2));
      return MakeExtended(negative, kExtendedMaxBiasedExponent, kIntegerBit | payload);
    }
    case 7:  // pseudo-denormal: exponent 0 with the integer bit set
      return MakeExtended(negative, 0, kIntegerBit | (NextBits() >> 1));
    case 8: {  // unnormal: integer bit clear with a nonzero exponent
      const auto exponent = static_cast<std::uint16_t>(Between(1, kMaxFinite));
      return MakeExtended(negative, exponent, NextBits() >> 1);
    }
    default:  // pseudo-infinity or pseudo-NaN
      return MakeExtended(negative, kExtendedMaxBiasedExponent, OneIn(2) ? 0 : NextBits() >> 1);
  }
}

Extended ExtendedOperandGenerator::Operand() {
  const bool negative = OneIn(2);
  const std::uint64_t significand = Significand();
  switch (Below(20)) {
    case 0:
      return Special();
    case 1:
    case 2:  // subnormal, of any width
      return MakeExtended(negative, 0, significand >> (1 + Below(63)));
    case 3:  // smallest normals
      return Scaled(negative, Between(1, 3), significand);
    case 4:  // near overflow
      return Scaled(negative, Between(kMaxFinite - 3, kMaxFinite), significand);
    case 5:
    case 6:
    case 7:
    case 8:  // ordinary magnitudes
      return Scaled(negative, kBias + Between(-70, 70), significand);
    case 9:  // small integers
      return ExtendedFromInteger(Below(100));
    default:
      return Scaled(negative, Between(1, kMaxFinite), significand);
  }
}

// A value close to a in exponent (possibly equal to it, or its negation), to
// provoke cancellation, carries, and rounding bits just below a's last place.
Extended ExtendedOperandGenerator::Neighbour(Extended a) {
  const std::int32_t a_exponent = BiasedExponent(a);
  const bool negative = OneIn(2) ? IsNegative(a) : !IsNegative(a);
  if (OneIn(8)) {
    return MakeExtended(negative, BiasedExponent(a), a.significand);
  }
  std::int32_t distance = 0;
  switch (Below(4)) {
    case 0:
      distance = Between(0, 3);
      break;
    case 1:
      distance = Between(61, 67);
      break;
    default:
      distance = Between(0, 140);
      break;
  }
  std::uint64_t significand = Significand();
  if (OneIn(4)) {  // a's significand nudged by a little
    significand = a.significand + Below(5) - 2;
    significand |= kIntegerBit;
  }
  return Scaled(negative, (a_exponent == 0 ? 1 : a_exponent) - distance, significand);
}

// Significands that are short odd integers, so that a product can be exact or
// lie exactly halfway (a 65-bit product ends in its round bit).
std::pair<Extended, Extended> ExtendedOperandGenerator::ShortSignificands(ExtendedOperation operation) {
  const auto width_a = static_cast<int>(1 + Below(64));
  // Products of 64 to 66 bits are exact, halfway or just off halfway at full
  // precision; other widths do the same at a subnormal's reduced precision.
  const int total = OneIn(2) ? 64 + static_cast<int>(Below(3)) : 2 + static_cast<int>(Below(127));
  const int width_b = std::clamp(total - width_a, 1, 64);
  const auto odd = [this](int width) {
    const std::uint64_t bits = (NextBits() >> (64 - width)) | 1 | (std::uint64_t{1} << (width - 1));
    return bits << (64 - width);
  };
  const auto [a, b] = TargetedExponent(operation);
  const std::uint64_t a_significand = odd(width_a);
  std::uint64_t b_significand = odd(width_b);
  if (operation == ExtendedOperation::kDivide && OneIn(2)) {
    b_significand = kIntegerBit;  // a power of two: the quotient is exact until it turns subnormal
  }
  return {MakeExtended(IsNegative(a), BiasedExponent(a), BiasedExponent(a) == 0 ? a.significand : a_significand),
          MakeExtended(IsNegative(b), BiasedExponent(b), BiasedExponent(b) == 0 ? b.significand : b_significand)};
}

// A product or quotient within a few units of a binade boundary: the
// smallest normal (rounding up out of the subnormals), the largest finite
// value (rounding up into overflow) or another power of two. One operand is
// random; the other is the boundary divided by it (for a product) or
// multiplied by it (for a quotient), rounded, so that the result lies off the
// boundary by a fraction of a unit that varies, and then nudged by a unit.
std::pair<Extended, Extended> ExtendedOperandGenerator::NearBoundary(ExtendedOperation operation) {
  Extended boundary;
  switch (Below(4)) {
    case 0:
      boundary = MakeExtended(false, 1, kIntegerBit);
      break;
    case 1:
      boundary = MakeExtended(false, static_cast<std::uint16_t>(kMaxFinite), ~std::uint64_t{0});
      break;
    case 2:
      boundary = MakeExtended(false, 0, std::uint64_t{1} << Below(63));
      break;
    default:
      boundary = MakeExtended(false, static_cast<std::uint16_t>(Between(1, kMaxFinite)), kIntegerBit);
      break;
  }
  // The random operand's exponent keeps the derived one normal.
  const std::int32_t boundary_exponent = std::max<std::int32_t>(1, BiasedExponent(boundary));
  const std::int32_t low = std::max(1, boundary_exponent + kBias - kMaxFinite);
  const std::int32_t high = std::min(kMaxFinite, boundary_exponent + kBias - 1);
  const std::int32_t random_exponent = operation == ExtendedOperation::kDivide
                                           ? Between(kBias + 1 - boundary_exponent, kBias + kMaxFinite - boundary_exponent)
                                           : Between(low, high);
  const Extended random = Scaled(false, random_exponent, Significand());
  ExtendedFlags flags = 0;
  Extended derived = operation == ExtendedOperation::kDivide ? Multiply(boundary, random, flags)
                                                             : Divide(boundary, random, flags);
  if (BiasedExponent(derived) != 0 && BiasedExponent(derived) != kExtendedMaxBiasedExponent) {
    derived.significand = (derived.significand + Below(3) - 1) | kIntegerBit;
  }
  const Extended first = OneIn(2) ? random : Negate(random);
  const Extended second = OneIn(2) ? derived : Negate(derived);
  return operation == ExtendedOperation::kDivide ? std::pair{second, first} : std::pair{first, second};
}

// Operands whose result lands near the bottom of the normal range, in the
// subnormals, or near overflow.
std::pair<Extended, Extended> ExtendedOperandGenerator::TargetedExponent(ExtendedOperation operation) {
  std::int32_t target = 0;
  switch (Below(3)) {
    case 0:
      target = Between(-70, 3);
      break;
    case 1:
      target = Between(kMaxFinite - 2, kMaxFinite + 2);
      break;
    default:
      target = Between(-70, kMaxFinite + 2);
      break;
  }
  const bool negative_a = OneIn(2);
  const bool negative_b = OneIn(2);
  switch (operation) {
    case ExtendedOperation::kAdd:
    case ExtendedOperation::kSubtract: {
      const Extended a = Scaled(negative_a, target, Significand());
      return {a, Neighbour(a)};
    }
    case ExtendedOperation::kMultiply: {  // exponents add: a + b - bias = target
      // Keep b between the narrowest subnormals and the largest normals.
      const std::int32_t a_exponent =
          Between(std::max(1, target + kBias - kMaxFinite), std::min(kMaxFinite, target + kBias + 62));
      const Extended a = Scaled(negative_a, a_exponent, Significand());
      return {a, Scaled(negative_b, target - a_exponent + kBias, Significand())};
    }
    case ExtendedOperation::kDivide: {  // exponents subtract: a - b + bias = target
      const std::int32_t a_exponent =
          Between(std::max(1, target - kBias - 62), std::min(kMaxFinite, target - kBias + kMaxFinite));
      const Extended a = Scaled(negative_a, a_exponent, Significand());
      return {a, Scaled(negative_b, a_exponent - target + kBias, Significand())};
    }
  }
  return {};
}

// A mantissa accumulated as a reader does it: acc * 10, then + digit, each rounded.
Extended ExtendedOperandGenerator::DigitByDigit() {
  ExtendedFlags flags = 0;
  Extended acc = ExtendedFromInteger(0);
  const Extended ten = ExtendedFromInteger(10);
  for (std::uint64_t digits = 1 + Below(30); digits > 0; --digits) {
    acc = Add(Multiply(acc, ten, flags), ExtendedFromInteger(Below(10)), flags);
  }
  return acc;
}

// 10^k as a reader builds it: 10^(k mod 8) exactly, times T[j] for each set
// bit j of k / 8.
Extended ExtendedOperandGenerator::PowerOfTen() {
  ExtendedFlags flags = 0;
  const auto k = static_cast<std::uint32_t>(Below(4097));
  std::uint64_t small = 1;
  for (std::uint32_t i = 0; i < k % 8; ++i) {
    small *= 10;
  }
  Extended power = ExtendedFromInteger(small);
  for (int j = 0; j < 10; ++j) {
    if (((k / 8) >> j) & 1) {
      power = Multiply(power, kPowersOfTenBy8[j], flags);
    }
  }
  return power;
}

std::pair<Extended, Extended> ExtendedOperandGenerator::LikeReading(ExtendedOperation operation) {
  const Extended acc = DigitByDigit();
  switch (operation) {
    case ExtendedOperation::kAdd: {  // acc * 10 + digit
      ExtendedFlags flags = 0;
      return {Multiply(acc, ExtendedFromInteger(10), flags), ExtendedFromInteger(Below(10))};
    }
    case ExtendedOperation::kSubtract:  // two read values close to each other
      return {acc, OneIn(2) ? DigitByDigit() : Neighbour(acc)};
    case ExtendedOperation::kMultiply:
      switch (Below(3)) {
        case 0:
          return {acc, ExtendedFromInteger(10)};
        case 1: {
          const Extended power = PowerOfTen();
          return {power, kPowersOfTenBy8[Below(10)]};
        }
        default:
          return {acc, PowerOfTen()};
      }
    case ExtendedOperation::kDivide: {
      const Extended dividend = OneIn(4) ? kPowersOfTenBy8[9] : acc;
      return {dividend, PowerOfTen()};
    }
  }
  return {};
}

std::pair<Extended, Extended> ExtendedOperandGenerator::NextPair(ExtendedOperation operation) {
  switch (Below(10)) {
    case 0:
    case 1: {
      const Extended a = Operand();
      return {a, Operand()};
    }
    case 2:
    case 3: {
      const Extended a = Operand();
      return {a, Neighbour(a)};
    }
    case 4:
    case 5:
      return TargetedExponent(operation);
    case 6:
      return ShortSignificands(operation);
    case 7:
      if (operation == ExtendedOperation::kMultiply || operation == ExtendedOperation::kDivide) {
        return NearBoundary(operation);
      }
      return ShortSignificands(operation);
    default:
      return LikeReading(operation);
  }
}

}  // namespace realcheck
