#pragma once

#include <cstdint>
#include <string_view>

#include "realcheck/extended.h"

namespace realcheck {

// The arguments a check takes after its protocol's own: the output
// validator's flags after the feedback directory (the problem's
// validator_flags or output_validator_args, then the test group's), or an
// input validator's arguments. The judge protocol and CMS pass none.
//
// A check declares what it takes and passes the declarations to
// StartChecker (realcheck/startup.h). The start-up reads the arguments from
// left to right: one that is a declared name is that argument, followed by
// its value unless it is a switch; any other is the value of the next
// positional declaration. An argument that fits no declaration, a missing or
// malformed value and a name given twice are checker errors that name it. A
// check that declares nothing takes no argument at all.

enum class ArgumentKind : std::uint8_t {
  kSwitch,   // the name alone: "case_sensitive"
  kInteger,  // a signed 64-bit integer in decimal: "max_n 1000"
  kDecimal,  // a decimal number: an optional sign, digits with at most one
             // point (at least one digit), an optional exponent: "float_tolerance 1e-6"
  kWord,     // any text: "mode strict"
};

struct ArgumentDeclaration {
  std::string_view name;
  ArgumentKind kind = ArgumentKind::kSwitch;
  // Taken by its place among the arguments that are no declared name, without
  // the name; a positional switch means nothing and is never declared.
  bool positional = false;
};

// The most arguments a check may declare.
inline constexpr int kMaxDeclaredArguments = 32;

// Whether the declared argument `name` was given.
bool ArgumentGiven(std::string_view name);

// The value of the declared argument `name` as written on the command line;
// empty for a switch and for an argument that was not given.
std::string_view ArgumentValue(std::string_view name);

// The value of the declared integer argument `name`, or `fallback` when it
// was not given.
std::int64_t IntegerArgument(std::string_view name, std::int64_t fallback);

// The value of the declared decimal argument `name` as an Extended, by the
// conversion ReadReal makes, or `fallback` when it was not given. A value
// the conversion refuses (an exponent beyond 4998 in magnitude, a value
// beyond the extended range) is a checker error that names it.
Extended RealArgument(std::string_view name, Extended fallback);

}  // namespace realcheck
