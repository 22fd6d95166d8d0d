/*
 * Matches command-line arguments against a check's declarations and answers typed queries about
 * them by name. Declarations come first, then one or more passes over argument ranges, then the
 * queries, because a query sees only what has been taken so far. Two parallel tables carry the
 * state: entry i of the taken values belongs to declaration i. A mismatch between arguments and
 * declarations ends the run as a checker error.
 */
#include "realcheck/arguments.h"

#include <cstddef>

#include "framework/check_arguments.h"
#include "framework/cp866.h"
#include "realcheck/decimal.h"
#include "framework/integer_reading.h"
#include "framework/real_reading.h"
#include "framework/start_checker.h"
#include "framework/texts.h"
#include "platform/command_line.h"
#include "realcheck/verdict.h"

namespace realcheck {

namespace {

// A view, not a copy: the caller's declaration array must outlive every later lookup.
std::span<const ArgumentDeclaration> declared;

struct TakenArgument {
  bool given = false;
  // Points at the argument's own characters, so they must stay in place while queries are made.
  const char* value = "";
};
TakenArgument taken[kMaxDeclaredArguments];

[[noreturn]] void FailArgument(const ShortText& message, std::string_view argument) {
  ReportVerdict(VerdictCheckerError, message + NameToCp866(argument));
}

// The problem package format's numbers, which a tolerance flag holds.
DecimalNumber decimal_scratch;

bool IsWellFormed(ArgumentKind kind, std::string_view value) {
  std::int64_t integer = 0;
  switch (kind) {
    case ArgumentKind::kInteger:
      return ParseInteger(value, integer);
    case ArgumentKind::kDecimal:
      return ParseDecimal(value, decimal_scratch);
    case ArgumentKind::kSwitch:
    case ArgumentKind::kWord:
      return true;
  }
  // Reached only for a kind outside the enumerators, which is refused.
  return false;
}

// The index of the declaration named `name`, or -1.
int NamedDeclaration(std::string_view name) {
  for (std::size_t i = 0; i < declared.size(); ++i) {
    // Positional names are skipped, so typing one on the command line does not select it; with
    // duplicate names the first wins.
    if (!declared[i].positional && declared[i].name == name) return static_cast<int>(i);
  }
  return -1;
}

// The next positional declaration not yet given, or -1.
int NextPositionalDeclaration() {
  for (std::size_t i = 0; i < declared.size(); ++i) {
    if (declared[i].positional && !taken[i].given) return static_cast<int>(i);
  }
  return -1;
}

// A check that asks for a name it never declared, or for a value of another
// kind than declared, has a fault of its own.
int DeclarationOf(std::string_view name) {
  for (std::size_t i = 0; i < declared.size(); ++i) {
    // Unlike the command-line match, this one accepts positional names too, since the check asks
    // for those values by name.
    if (declared[i].name == name) return static_cast<int>(i);
  }
  FailArgument(texts::kUndeclaredArgument, name);
}

[[noreturn]] void FailValue(const ArgumentDeclaration& declaration, std::string_view value) {
  ReportVerdict(VerdictCheckerError,
                ShortText(texts::kMalformedArgument) + NameToCp866(declaration.name) + " " + NameToCp866(value));
}

void Take(int index, const char* value) {
  const ArgumentDeclaration& declaration = declared[static_cast<std::size_t>(index)];
  // Checked before storing, so a malformed value fails even if the check never asks for it.
  if (!IsWellFormed(declaration.kind, value)) FailValue(declaration, value);
  taken[index] = TakenArgument{true, value};
}

}  // namespace

void DeclareCheckArguments(std::span<const ArgumentDeclaration> declarations) {
  declared = {};
  for (TakenArgument& argument : taken) argument = TakenArgument{};
  // The taken table has a fixed size, and a longer list would index past its end.
  if (declarations.size() > static_cast<std::size_t>(kMaxDeclaredArguments)) {
    ReportVerdict(VerdictCheckerError, texts::kTooManyDeclaredArguments);
  }
  declared = declarations;
}

void TakeCheckArguments(int first) { TakeCheckArguments(first, ArgumentCount()); }

// Both ends are inclusive. With a decimal flag "eps" and one positional declared, "eps 0.5 7"
// gives 0.5 to the flag and 7 to the positional.
void TakeCheckArguments(int first, int last) {
  for (int index = first; index <= last; ++index) {
    const char* argument = Argument(index);
    const int named = NamedDeclaration(argument);
    if (named < 0) {
      const int positional = NextPositionalDeclaration();
      if (positional < 0) FailArgument(texts::kUnknownFlag, argument);
      Take(positional, argument);
      continue;
    }
    if (taken[named].given) FailArgument(texts::kRepeatedArgument, argument);
    if (declared[static_cast<std::size_t>(named)].kind == ArgumentKind::kSwitch) {
      taken[named] = TakenArgument{true, ""};
      continue;
    }
    if (index == last) FailArgument(texts::kMissingArgumentValue, argument);
    // The value is consumed unseen by the name match, so it may itself equal a declared name.
    Take(named, Argument(++index));
  }
}

bool ArgumentGiven(std::string_view name) { return taken[DeclarationOf(name)].given; }

std::string_view ArgumentValue(std::string_view name) { return taken[DeclarationOf(name)].value; }

std::int64_t IntegerArgument(std::string_view name, std::int64_t fallback) {
  const int index = DeclarationOf(name);
  if (declared[static_cast<std::size_t>(index)].kind != ArgumentKind::kInteger) {
    FailArgument(texts::kUndeclaredArgument, name);
  }
  std::int64_t value = fallback;
  // The result can be ignored because the text already parsed when it was taken.
  if (taken[index].given) ParseInteger(taken[index].value, value);
  return value;
}

Extended RealArgument(std::string_view name, Extended fallback) {
  const int index = DeclarationOf(name);
  const ArgumentDeclaration& declaration = declared[static_cast<std::size_t>(index)];
  if (declaration.kind != ArgumentKind::kDecimal) FailArgument(texts::kUndeclaredArgument, name);
  if (!taken[index].given) return fallback;
  const ConvertedReal converted = ConvertRealToken(taken[index].value);
  // The conversion is separate from the decimal parse done on taking, so its own refusal is still
  // handled.
  if (!converted.is_number) FailValue(declaration, taken[index].value);
  return converted.value;
}

}  // namespace realcheck
