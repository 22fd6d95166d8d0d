#pragma once

#include <cstdint>

namespace realcheck {

// Unsigned 128-bit steps in portable 64-bit code, shared by the extended
// arithmetic and the number reading's fast path.

// An unsigned 128-bit number: a significand and the word of bits below it.
struct Wide {
  std::uint64_t high = 0;
  std::uint64_t low = 0;
};

constexpr Wide Multiply64To128(std::uint64_t a, std::uint64_t b) {
  constexpr int kHalf = 32;
  constexpr std::uint64_t kHalfMask = (std::uint64_t{1} << kHalf) - 1;
  const std::uint64_t a_low = a & kHalfMask;
  const std::uint64_t a_high = a >> kHalf;
  const std::uint64_t b_low = b & kHalfMask;
  const std::uint64_t b_high = b >> kHalf;
  const std::uint64_t low_low = a_low * b_low;
  const std::uint64_t low_high = a_low * b_high;
  const std::uint64_t high_low = a_high * b_low;
  const std::uint64_t high_high = a_high * b_high;
  // The middle column, with the carry from the low word; cannot overflow.
  const std::uint64_t middle = (low_low >> kHalf) + (low_high & kHalfMask) + (high_low & kHalfMask);
  Wide result;
  result.low = (middle << kHalf) | (low_low & kHalfMask);
  result.high = high_high + (low_high >> kHalf) + (high_low >> kHalf) + (middle >> kHalf);
  return result;
}

// floor(n / divisor) and n mod divisor, for a divisor with its top bit set
// and n.high < divisor, so that the quotient fits 64 bits. Long division in
// base 2^32 (Knuth's algorithm D for a two-digit divisor): each quotient
// digit is estimated from the top digits and corrected at most twice.
constexpr std::uint64_t Divide128By64(Wide n, std::uint64_t divisor, std::uint64_t& remainder) {
  constexpr int kHalf = 32;
  constexpr std::uint64_t kDigitBase = std::uint64_t{1} << kHalf;
  constexpr std::uint64_t kHalfMask = kDigitBase - 1;
  const std::uint64_t divisor_high = divisor >> kHalf;
  const std::uint64_t divisor_low = divisor & kHalfMask;
  const std::uint64_t n_digit1 = n.low >> kHalf;
  const std::uint64_t n_digit0 = n.low & kHalfMask;

  // The estimate from the top digit is never too small and at most two too
  // large; the test on the next digit brings it to the true digit or one
  // above, which the partial remainder then cannot hide.
  const auto quotient_digit = [&](std::uint64_t top, std::uint64_t next_digit) {
    std::uint64_t q = top / divisor_high;
    std::uint64_t rest = top - q * divisor_high;
    while (q >= kDigitBase || q * divisor_low > ((rest << kHalf) | next_digit)) {
      --q;
      rest += divisor_high;
      if (rest >= kDigitBase) break;
    }
    return q;
  };
  const std::uint64_t q1 = quotient_digit(n.high, n_digit1);
  // The partial remainder lies below the divisor, so it fits 64 bits; the
  // products wrap modulo 2^64 to the exact difference.
  const std::uint64_t partial = ((n.high << kHalf) | n_digit1) - q1 * divisor;
  const std::uint64_t q0 = quotient_digit(partial, n_digit0);
  remainder = ((partial << kHalf) | n_digit0) - q0 * divisor;
  return (q1 << kHalf) | q0;
}

// The reciprocal of a divisor with its top bit set, for
// DivideByReciprocal: floor((2^128 - 1) / divisor) - 2^64, which fits 64
// bits. (2^128 - 1) - divisor * 2^64 has the top word ~divisor < divisor.
constexpr std::uint64_t ReciprocalOf(std::uint64_t divisor) {
  std::uint64_t remainder = 0;
  return Divide128By64(Wide{~divisor, ~std::uint64_t{0}}, divisor, remainder);
}

// Divide128By64 by multiplications, with the divisor's reciprocal computed
// once (Moller and Granlund, "Improved division by invariant integers",
// 2011, algorithm 4): the product of the reciprocal and the top word gives a
// quotient estimate that is at most one too large or one too small, and the
// remainder tells which.
constexpr std::uint64_t DivideByReciprocal(Wide n, std::uint64_t divisor, std::uint64_t reciprocal,
                                           std::uint64_t& remainder) {
  Wide estimate = Multiply64To128(reciprocal, n.high);
  // estimate += (n.high + 1) * 2^64 + n.low, modulo 2^128; n.high + 1 cannot wrap.
  estimate.low += n.low;
  const std::uint64_t carry = estimate.low < n.low ? 1u : 0u;
  std::uint64_t quotient = estimate.high + n.high + 1 + carry;
  std::uint64_t rest = n.low - quotient * divisor;  // modulo 2^64
  if (rest > estimate.low) {
    --quotient;
    rest += divisor;
  }
  if (rest >= divisor) {
    ++quotient;
    rest -= divisor;
  }
  remainder = rest;
  return quotient;
}

}  // namespace realcheck
