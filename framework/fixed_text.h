#pragma once

#include <cstddef>

#include "realcheck/extended.h"

// Real numbers written in fixed-point notation, exactly: the decimal digits
// of the value itself, rounded once at the last one asked for, with no
// floating point of the processor involved.

namespace realcheck {

// The most digits after the point a number is written with.
inline constexpr int kMaxFixedDecimals = 30;

// The longest text FormatFixed writes: a minus sign, the 4933 digits of the
// largest extended value's integer part, the point and the decimals.
inline constexpr std::size_t kMaxFixedTextLength = 1 + 4933 + 1 + kMaxFixedDecimals;

// Writes `value` to `text` (room for kMaxFixedTextLength bytes) with
// `decimals` digits after the point, rounded to nearest with ties to even,
// and sets `length`. No point is written for 0 decimals; a value that rounds
// to zero is written without a sign. False, with nothing written, for an
// infinity, a NaN, or `decimals` outside 0 to kMaxFixedDecimals.
bool FormatFixed(Extended value, int decimals, char* text, std::size_t& length);

// The extended value of a double, exactly (every double is one).
Extended ExtendedFromDouble(double value);

}  // namespace realcheck
