#pragma once

#include <cstdint>

#include "realcheck/extended.h"

namespace real_check {

// The real check's tolerance, 10^-6 as the nearest extended value. 10^-6 lies
// in [2^-20, 2^-19), so the biased exponent is the bias less 20 and the
// significand is 2^83 / 10^6 rounded to nearest (rounded up: the fraction cut
// off is about 0.65). The tests prove it nearest by exact integers.
inline constexpr int kEpsilonBinaryExponent = -20;
inline constexpr realcheck::Extended Epsilon = realcheck::MakeExtended(
    false, static_cast<std::uint16_t>(realcheck::kExtendedExponentBias + kEpsilonBinaryExponent), 0x8637BD05AF6C69B6);

}  // namespace real_check
