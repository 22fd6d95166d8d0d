#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "realcheck/extended.h"

namespace realcheck {

// What the arithmetic tests share: the four operations by name, and the text
// form of values, flags and test vectors.

enum class ExtendedOperation { kAdd, kSubtract, kMultiply, kDivide };

inline constexpr ExtendedOperation kExtendedOperations[] = {
    ExtendedOperation::kAdd, ExtendedOperation::kSubtract, ExtendedOperation::kMultiply, ExtendedOperation::kDivide};

Extended Apply(ExtendedOperation operation, Extended a, Extended b, ExtendedFlags& flags);

// "add", "sub", "mul", "div".
std::string_view OperationName(ExtendedOperation operation);
std::optional<ExtendedOperation> OperationFromName(std::string_view name);

// The sign-and-exponent word and the significand in hex: "3FFF:8000000000000000" is 1.
std::string FormatExtended(Extended x);
std::optional<Extended> ParseExtended(std::string_view text);

// One letter per raised flag in a fixed order, "x" inexact, "u" underflow,
// "o" overflow, "i" invalid, "z" divide by zero; "-" for none.
std::string FormatFlags(ExtendedFlags flags);
std::optional<ExtendedFlags> ParseFlags(std::string_view text);

// One line of the vector file: "mul <a> <b> <result> <flags>".
struct ExtendedVector {
  ExtendedOperation operation = ExtendedOperation::kAdd;
  Extended a;
  Extended b;
  Extended result;
  ExtendedFlags flags = 0;
};

std::string FormatVector(const ExtendedVector& vector);
std::optional<ExtendedVector> ParseVector(std::string_view line);

}  // namespace realcheck
