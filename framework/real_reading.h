#pragma once

#include <cstdint>
#include <string_view>

#include "framework/extended.h"

// Reading a real number from a token happens in two steps joined by
// ScannedReal: ScanReal decides the syntax only, ConvertReal does only the
// arithmetic. CheckStream::ReadReal (check_stream.h) joins them to a stream.

// Why a token is not a number.
enum class RealSyntaxError : std::uint8_t {
  kNone,  // the token is a number
  // (further kinds, one per rejection, with a line saying which input gives it)
};

struct ScannedReal {
  RealSyntaxError error = RealSyntaxError::kNone;
  // (sign, mantissa digits, fraction digit count, exponent value)
};

ScannedReal ScanReal(std::string_view token);

struct ConvertedReal {
  Extended value;
  bool is_number = false;  // false when a step overflowed or was invalid
};

ConvertedReal ConvertReal(const ScannedReal& scanned);
