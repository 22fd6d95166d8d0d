#pragma once

// The decimal digits every reader of numbers shares.

namespace realcheck {

inline constexpr int kDecimalBase = 10;

constexpr bool IsDecimalDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace realcheck
