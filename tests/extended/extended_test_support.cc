/*
 * Gives the extended-precision tests one text form for operations, values, flags and whole
 * vectors, and one entry point that runs an operation chosen at run time. The formatting and
 * parsing functions come in pairs: FormatVector joins the single-field formatters with spaces, and
 * ParseVector cuts the line at those spaces and hands each field to its parser. Parsing is strict
 * and reports bad text as an empty optional. The functions share no mutable state, only the
 * constant flag table.
 */
#include "tests/extended/extended_test_support.h"

#include <array>
#include <cstdio>

namespace realcheck {

namespace {

struct FlagLetter {
  ExtendedFlags flag;
  char letter;
};

// The order here is the text format: FormatFlags writes letters in table order and ParseFlags
// accepts them in no other, so reordering entries invalidates stored vectors.
constexpr std::array<FlagLetter, 5> kFlagLetters = {{
    {kFlagInexact, 'x'},
    {kFlagUnderflow, 'u'},
    {kFlagOverflow, 'o'},
    {kFlagInvalid, 'i'},
    {kFlagDivideByZero, 'z'},
}};

constexpr int kExponentDigits = 4;
constexpr int kSignificandDigits = 16;

// Takes exactly `digits` upper-case hex digits, with no prefix or sign. More than 16 would push
// the leading ones out of the 64-bit value.
std::optional<std::uint64_t> ParseHex(std::string_view text, std::size_t digits) {
  if (text.size() != digits) {
    return std::nullopt;
  }
  std::uint64_t value = 0;
  for (const char c : text) {
    unsigned digit = 0;
    if (c >= '0' && c <= '9') {
      digit = static_cast<unsigned>(c - '0');
    } else if (c >= 'A' && c <= 'F') {
      digit = static_cast<unsigned>(c - 'A' + 10);
    } else {
      return std::nullopt;
    }
    value = (value << 4) | digit;
  }
  return value;
}

// Splits off the next field separated by single spaces.
std::string_view NextField(std::string_view& rest) {
  const std::size_t end = rest.find(' ');
  const std::string_view field = rest.substr(0, end);
  // Two spaces in a row yield an empty field, which all the field parsers reject.
  rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
  return field;
}

}  // namespace

Extended Apply(ExtendedOperation operation, Extended a, Extended b, ExtendedFlags& flags) {
  switch (operation) {
    case ExtendedOperation::kAdd:
      return Add(a, b, flags);
    case ExtendedOperation::kSubtract:
      return Subtract(a, b, flags);
    case ExtendedOperation::kMultiply:
      return Multiply(a, b, flags);
    case ExtendedOperation::kDivide:
      return Divide(a, b, flags);
  }
  return Extended{};
}

std::string_view OperationName(ExtendedOperation operation) {
  switch (operation) {
    case ExtendedOperation::kAdd:
      return "add";
    case ExtendedOperation::kSubtract:
      return "sub";
    case ExtendedOperation::kMultiply:
      return "mul";
    case ExtendedOperation::kDivide:
      return "div";
  }
  return "?";
}

std::optional<ExtendedOperation> OperationFromName(std::string_view name) {
  for (const ExtendedOperation operation : kExtendedOperations) {
    if (OperationName(operation) == name) {
      return operation;
    }
  }
  return std::nullopt;
}

std::string FormatExtended(Extended x) {
  char text[32];
  // The text is 4 + 1 + 16 = 21 characters, so it fits with its terminator.
  std::snprintf(text, sizeof text, "%04X:%016llX", static_cast<unsigned>(x.sign_exponent),
                static_cast<unsigned long long>(x.significand));
  return text;
}

std::optional<Extended> ParseExtended(std::string_view text) {
  // The length is checked first, so that indexing the colon stays within the text.
  if (text.size() != kExponentDigits + 1 + kSignificandDigits || text[kExponentDigits] != ':') {
    return std::nullopt;
  }
  const auto sign_exponent = ParseHex(text.substr(0, kExponentDigits), kExponentDigits);
  const auto significand = ParseHex(text.substr(kExponentDigits + 1), kSignificandDigits);
  if (!sign_exponent || !significand) {
    return std::nullopt;
  }
  return Extended{static_cast<std::uint16_t>(*sign_exponent), *significand};
}

std::string FormatFlags(ExtendedFlags flags) {
  std::string text;
  for (const FlagLetter& entry : kFlagLetters) {
    if ((flags & entry.flag) != 0) {
      text += entry.letter;
    }
  }
  return text.empty() ? "-" : text;
}

std::optional<ExtendedFlags> ParseFlags(std::string_view text) {
  if (text == "-") {
    return ExtendedFlags{0};
  }
  ExtendedFlags flags = 0;
  std::size_t next = 0;  // letters must come in the fixed order, each at most once
  for (const char c : text) {
    // The search resumes behind the last match. "xo" matches entry 0, skips 'u' and matches entry
    // 2; in "ox" the 'x' is sought from entry 3 on, runs off the table and is refused.
    while (next < kFlagLetters.size() && kFlagLetters[next].letter != c) {
      ++next;
    }
    if (next == kFlagLetters.size()) {
      return std::nullopt;
    }
    flags |= kFlagLetters[next++].flag;
  }
  // Empty text ends up here, because no flags must be written as "-".
  if (flags == 0) {
    return std::nullopt;
  }
  return flags;
}

std::string FormatVector(const ExtendedVector& vector) {
  std::string line(OperationName(vector.operation));
  for (const Extended value : {vector.a, vector.b, vector.result}) {
    line += ' ';
    line += FormatExtended(value);
  }
  line += ' ';
  line += FormatFlags(vector.flags);
  return line;
}

std::optional<ExtendedVector> ParseVector(std::string_view line) {
  std::string_view rest = line;
  // Each call advances `rest`, so these statements must keep the field order of the line. A short
  // line gives empty fields, which fail below.
  const auto operation = OperationFromName(NextField(rest));
  const auto a = ParseExtended(NextField(rest));
  const auto b = ParseExtended(NextField(rest));
  const auto result = ParseExtended(NextField(rest));
  const auto flags = ParseFlags(NextField(rest));
  if (!operation || !a || !b || !result || !flags || !rest.empty()) {
    return std::nullopt;
  }
  return ExtendedVector{*operation, *a, *b, *result, *flags};
}

}  // namespace realcheck
