#pragma once

#include <cstdint>
#include <utility>

#include "realcheck/extended.h"
#include "tests/extended/extended_test_support.h"

namespace realcheck {

// Seeded, deterministic random operand pairs for the arithmetic, weighted
// towards the cases where rounding is hard: subnormals and the smallest
// normals, results that round up into the next binade, exact halfway cases,
// near-overflow, zeros of both signs, special encodings, and values built
// digit by digit and scaled by powers of ten the way numbers are read.
class ExtendedOperandGenerator {
 public:
  explicit ExtendedOperandGenerator(std::uint64_t seed) : state_(seed) {}

  std::pair<Extended, Extended> NextPair(ExtendedOperation operation);

 private:
  std::uint64_t NextBits();
  std::uint64_t Below(std::uint64_t bound);  // uniform in [0, bound)
  bool OneIn(std::uint64_t n) { return Below(n) == 0; }
  std::int32_t Between(std::int32_t low, std::int32_t high);  // uniform in [low, high]

  std::uint64_t Significand();
  Extended Special();
  Extended Operand();
  Extended Scaled(bool negative, std::int32_t exponent, std::uint64_t significand);
  Extended Neighbour(Extended a);
  std::pair<Extended, Extended> ShortSignificands(ExtendedOperation operation);
  std::pair<Extended, Extended> TargetedExponent(ExtendedOperation operation);
  std::pair<Extended, Extended> NearBoundary(ExtendedOperation operation);
  Extended DigitByDigit();
  Extended PowerOfTen();
  std::pair<Extended, Extended> LikeReading(ExtendedOperation operation);

  std::uint64_t state_;
};

}  // namespace realcheck
