#pragma once

#include <string>

#include "realcheck/extended.h"
#include "tests/extended/extended_test_support.h"

namespace realcheck {

// The hardware's x87 extended format as a reference for the arithmetic: on
// x86-64 with GCC or Clang, long double is that format, computed with 64-bit
// precision and rounding to nearest (the Linux default). Used by tests only.

struct OracleResult {
  Extended value;
  ExtendedFlags flags = 0;
};

OracleResult X87Apply(ExtendedOperation operation, Extended a, Extended b);
bool X87LessOrEqual(Extended a, Extended b);
Extended X87FromInteger(std::uint64_t value);

// `x` with `decimals` digits after the point as the C library's printf
// writes a long double ("%.*Lf"): exactly, rounded to nearest with ties to even.
std::string X87Fixed(Extended x, int decimals);
// A double converted by the hardware.
Extended X87FromDouble(double value);

// True when the hardware rounds to nearest with 64-bit precision, the only
// setting under which it is a valid reference.
bool X87HasFullPrecision();

}  // namespace realcheck
