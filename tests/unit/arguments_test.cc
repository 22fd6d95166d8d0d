// A check's own arguments: the declarations it gives StartChecker and what
// the start-up makes of the command line's arguments against them.

#include "realcheck/arguments.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/check_arguments.h"
#include "framework/start_checker.h"
#include "platform/command_line.h"
#include "realcheck/verdict.h"
#include "tests/support/child_process.h"

using namespace realcheck;

namespace {

// The entries marked `true` are positional: they take bare values in the order they stand here, so
// swapping `first` and `second` changes the expected reports. Take also walks this table, which
// makes its report follow the declaration order and not that of the command line.
const ArgumentDeclaration kDeclarations[] = {
    {"case_sensitive", ArgumentKind::kSwitch},
    {"max_n", ArgumentKind::kInteger},
    {"float_tolerance", ArgumentKind::kDecimal},
    {"mode", ArgumentKind::kWord},
    {"first", ArgumentKind::kInteger, true},
    {"second", ArgumentKind::kWord, true},
};

// Takes `arguments` as a check's own and reports what it was given, one
// "name=value" or "name" per given argument, as a wrong answer's comment.
ChildResult Take(std::vector<std::string> arguments) {
  // The arguments are taken in a child process because the outcome, verdict or refusal, is
  // observed as an exit status and error output.
  return RunInChild([&] {
    // Stands in as argument 0, which is why TakeCheckArguments below starts at index 1.
    arguments.insert(arguments.begin(), "check");
    std::vector<char*> argv;
    // The pointers are collected after the insertion above, since inserting moves the strings and
    // would leave earlier pointers stale.
    for (std::string& argument : arguments) argv.push_back(argument.data());
    // The closing null is not part of the count, which comes from `arguments` and not from `argv`.
    argv.push_back(nullptr);
    CaptureCommandLine(static_cast<int>(arguments.size()), argv.data());
    DeclareCheckArguments(kDeclarations);
    TakeCheckArguments(1);
    ShortText given;
    for (const ArgumentDeclaration& declaration : kDeclarations) {
      if (!ArgumentGiven(declaration.name)) continue;
      // A switch has no value, so a given case_sensitive shows as "case_sensitive=;".
      given.Append(declaration.name).Append("=").Append(ArgumentValue(declaration.name)).Append(";");
    }
    // The fallback -1 shows in the report when max_n was not given, so "n=-1" stands in most
    // accepted cases.
    given.Append("n=").Append(std::to_string(IntegerArgument("max_n", -1)));
    ReportVerdict(VerdictWrongAnswer, given);
  });
}

// These two build the complete error output, trailing space and CR LF included, so the comparisons
// in the tests are exact.
std::string Taken(const std::string& given) { return "WA Неверный ответ " + given + " \r\n"; }
std::string Refused(const std::string& message) { return "ОШИБКА " + message + " \r\n"; }

// Each case runs in its own child and is compared by its whole report. In {"7", "mode", "x",
// "word"} the named `mode` takes "x", leaving "7" for `first` and "word" for `second`. A word that
// is no declared name counts as the next positional value, so "unknown" is refused as a bad
// integer for `first`; a word is called unknown once both positional places are filled, as "three"
// is. The integer cases sit on the 64-bit limits: -9223372036854775808 is accepted and
// 9223372036854775808, one past the maximum, is refused.
TEST(CheckArguments, NamedAndPositionalArgumentsAgainstTheDeclarations) {
  struct Case {
    std::vector<std::string> arguments;
    std::string report;
  } cases[] = {
      {{}, Taken("n=-1")},
      {{"case_sensitive"}, Taken("case_sensitive=;n=-1")},
      {{"max_n", "1000", "float_tolerance", "1e-6"}, Taken("max_n=1000;float_tolerance=1e-6;n=1000")},
      {{"float_tolerance", ".5"}, Taken("float_tolerance=.5;n=-1")},
      {{"float_tolerance", "-5."}, Taken("float_tolerance=-5.;n=-1")},
      {{"float_tolerance", "+1.25E+07"}, Taken("float_tolerance=+1.25E+07;n=-1")},
      {{"max_n", "-9223372036854775808"}, Taken("max_n=-9223372036854775808;n=-9223372036854775808")},
      {{"mode", "case_sensitive"}, Taken("mode=case_sensitive;n=-1")},
      // Positional values in order, between named ones.
      {{"7", "mode", "x", "word"}, Taken("mode=x;first=7;second=word;n=-1")},
      {{"7"}, Taken("first=7;n=-1")},
      // Faults, each naming the argument.
      {{"unknown"}, Refused("Неверное значение параметра проверки first unknown")},
      {{"1", "two", "three"}, Refused("Неизвестный параметр проверки three")},
      {{""}, Refused("Неверное значение параметра проверки first ")},
      {{"max_n"}, Refused("Нет значения параметра проверки max_n")},
      {{"max_n", "10", "max_n", "10"}, Refused("Повторный параметр проверки max_n")},
      {{"case_sensitive", "case_sensitive"}, Refused("Повторный параметр проверки case_sensitive")},
      {{"max_n", "1e3"}, Refused("Неверное значение параметра проверки max_n 1e3")},
      {{"max_n", "9223372036854775808"}, Refused("Неверное значение параметра проверки max_n 9223372036854775808")},
      {{"float_tolerance", "."}, Refused("Неверное значение параметра проверки float_tolerance .")},
      {{"float_tolerance", ".e5"}, Refused("Неверное значение параметра проверки float_tolerance .e5")},
      {{"float_tolerance", "e5"}, Refused("Неверное значение параметра проверки float_tolerance e5")},
      {{"float_tolerance", "1e"}, Refused("Неверное значение параметра проверки float_tolerance 1e")},
      {{"float_tolerance", "0x1p3"}, Refused("Неверное значение параметра проверки float_tolerance 0x1p3")},
      {{"float_tolerance", "inf"}, Refused("Неверное значение параметра проверки float_tolerance inf")},
      {{"float_tolerance", "1,5"}, Refused("Неверное значение параметра проверки float_tolerance 1,5")},
      {{"x", "y"}, Refused("Неверное значение параметра проверки first x")},
      // A positional argument's name is no name on the command line.
      {{"first", "7"}, Refused("Неверное значение параметра проверки first first")},
  };
  for (const Case& c : cases) {
    const ChildResult child = Take(c.arguments);
    // Only the first argument labels a failure, so cases that begin alike are told apart by the
    // reports printed with it.
    const std::string shown = c.arguments.empty() ? "" : c.arguments[0];
    EXPECT_EQ(child.error_output, c.report) << shown;
    // The expected status follows from the report: 1 for a wrong answer, 5 for a refusal.
    EXPECT_EQ(child.exit_status, c.report.starts_with("WA") ? 1 : 5) << shown;
  }
}

// A check asking for what it never declared, or for an integer of a word,
// has a fault of its own.
TEST(CheckArguments, AskingForAnUndeclaredArgumentIsACheckerError) {
  // "undeclared" is missing from the table, while "mode" is in it but as a word, so reading it as
  // an integer is refused with the same message.
  for (const char* name : {"undeclared", "mode"}) {
    const ChildResult child = RunInChild([&] {
      // An empty command line is enough, as the fault lies in the request and not in what was
      // given.
      CaptureCommandLine(0, nullptr);
      DeclareCheckArguments(kDeclarations);
      TakeCheckArguments(1);
      IntegerArgument(name, 0);
      // Reached only if IntegerArgument returns instead of ending the child with its error.
      ReportVerdict(VerdictOk, ShortText());
    });
    EXPECT_EQ(child.exit_status, 5) << name;
    EXPECT_EQ(child.error_output, Refused(std::string("Неверное обращение к параметру проверки ") + name)) << name;
  }
}

TEST(CheckArguments, MoreDeclarationsThanTheLimitAreACheckerError) {
  const ChildResult child = RunInChild([] {
    // One entry above the limit. The entries are left blank because the number of them is what the
    // test is about.
    static const ArgumentDeclaration many[kMaxDeclaredArguments + 1] = {};
    // TakeCheckArguments is not called here, so the refusal has to come from the declaration
    // itself.
    DeclareCheckArguments(many);
    ReportVerdict(VerdictOk, ShortText());
  });
  EXPECT_EQ(child.exit_status, 5);
  EXPECT_EQ(child.error_output, Refused("Слишком много параметров проверки"));
}

}  // namespace
