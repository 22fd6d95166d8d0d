// An input validator for the protocol's tests, its behaviour chosen by its
// arguments:
//   mode strict (the default): "n" from 1 to `max` (default 100), a line of
//     n integers "v" from -10 to 10, a line with a real "p" from 0 to 1 with
//     1 to 3 decimals; then the report ok, with no end of file read.
//   mode code: one integer, reported as the code with the comment "said so".
//   mode reject: a wrong answer without a comment, before reading anything.
//   mode loose: one integer read by the stream's own ReadInteger, then ok.
//   mode past_end: takes bytes with NextChar until past the end.
//   mode lengths: a token "w" of 1 to 8 letters and its line feed, a big
//     integer "b" up to 10^30 and its line feed, then ok.
//   mode twice: "x" from 1 to 10, a space, "x" from 5 to 20, then ok.
//   mode bad_name: an integer named "bad name", then ok.
#include <cstdint>
#include <span>
#include <string_view>

#include "realcheck/arguments.h"
#include "realcheck/check_stream.h"
#include "realcheck/startup.h"
#include "realcheck/strict_stream.h"
#include "realcheck/verdict.h"

using namespace realcheck;

namespace {

constexpr ArgumentDeclaration kArguments[] = {
    {"mode", ArgumentKind::kWord},
    {"max", ArgumentKind::kInteger},
};

constexpr std::int64_t kMaxValues = 1000;
std::int64_t values[kMaxValues];

void ReadStrictTest() {
  const auto n = static_cast<std::size_t>(StrictInput.ReadInteger(1, IntegerArgument("max", 100), "n"));
  StrictInput.ReadNewline();
  StrictInput.ReadIntegers(std::span(values, n), -10, 10, Order::kAny, "v");
  StrictInput.ReadReal("0", "1", RealForm{1, 3, false}, "p");
  StrictInput.ReadNewline();
}

}  // namespace

int main(int argc, char** argv) {
  StartChecker(argc, argv, kArguments);
  const std::string_view mode = ArgumentValue("mode");
  if (mode == "code") {
    const auto code = static_cast<Verdict>(StrictInput.ReadInteger(-128, 127));
    ReportVerdict(code, ShortText("said so"));
  }
  if (mode == "reject") ReportVerdict(VerdictWrongAnswer, ShortText());
  if (mode == "loose") {
    InputStream.ReadInteger();
  } else if (mode == "past_end") {
    for (;;) InputStream.NextChar();
  } else if (mode == "twice") {
    StrictInput.ReadInteger(1, 10, "x");
    StrictInput.ReadSpace();
    StrictInput.ReadInteger(5, 20, "x");
  } else if (mode == "bad_name") {
    StrictInput.ReadInteger(0, 9, "bad name");
  } else if (mode == "lengths") {
    StrictInput.ReadToken(LowercaseLetters, {1, 8}, "w");
    StrictInput.ReadNewline();
    StrictInput.ReadBigInteger("1", "1000000000000000000000000000000", "b");
    StrictInput.ReadNewline();
  } else {
    ReadStrictTest();
  }
  ReportVerdict(VerdictOk, ShortText());
}
