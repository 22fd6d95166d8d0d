#pragma once

#include <cstdint>

namespace realcheck {

// The 80-bit extended format: a sign, a 15-bit biased exponent and a 64-bit
// significand with an explicit integer bit. All arithmetic is done in portable
// integer code, rounding to nearest with ties to even at 64 bits of precision,
// with gradual underflow, so every result is the same on every platform and
// compiler.
struct Extended {
  std::uint16_t sign_exponent = 0;  // bit 15: sign; bits 0 to 14: biased exponent
  std::uint64_t significand = 0;    // bit 63: the explicit integer bit

  friend constexpr bool operator==(const Extended&, const Extended&) = default;  // bitwise
};

// Exceptions raised by an operation, as a sticky bit set: an operation ORs its
// flags into the set it is given and never clears any.
using ExtendedFlags = unsigned;
inline constexpr ExtendedFlags kFlagInexact = 1u << 0;
inline constexpr ExtendedFlags kFlagUnderflow = 1u << 1;
inline constexpr ExtendedFlags kFlagOverflow = 1u << 2;
inline constexpr ExtendedFlags kFlagInvalid = 1u << 3;
inline constexpr ExtendedFlags kFlagDivideByZero = 1u << 4;

inline constexpr int kExtendedExponentBias = 16383;
inline constexpr std::uint16_t kExtendedMaxBiasedExponent = 0x7FFF;  // infinities and NaNs

// Builds a value from its bit fields.
constexpr Extended MakeExtended(bool negative, std::uint16_t biased_exponent, std::uint64_t significand) {
  return Extended{static_cast<std::uint16_t>((negative ? 0x8000u : 0u) | (biased_exponent & 0x7FFFu)),
                  significand};
}

constexpr bool IsNegative(Extended x) { return (x.sign_exponent & 0x8000u) != 0; }
constexpr std::uint16_t BiasedExponent(Extended x) {
  return static_cast<std::uint16_t>(x.sign_exponent & 0x7FFFu);
}

// An unsigned integer, exactly (every 64-bit integer fits the significand).
Extended ExtendedFromInteger(std::uint64_t value);

Extended Add(Extended a, Extended b, ExtendedFlags& flags);
Extended Subtract(Extended a, Extended b, ExtendedFlags& flags);
Extended Multiply(Extended a, Extended b, ExtendedFlags& flags);
Extended Divide(Extended a, Extended b, ExtendedFlags& flags);

// Exact: only the sign changes.
constexpr Extended Negate(Extended x) {
  x.sign_exponent = static_cast<std::uint16_t>(x.sign_exponent ^ 0x8000u);
  return x;
}
constexpr Extended Magnitude(Extended x) {
  x.sign_exponent = BiasedExponent(x);
  return x;
}

// a <= b as the x87 compares: -0 equals +0; false when either is a NaN.
bool LessOrEqual(Extended a, Extended b);

// 10^(8 * 2^j) for j = 0 to 9, each the nearest extended value.
extern const Extended kPowersOfTenBy8[10];

}  // namespace realcheck
