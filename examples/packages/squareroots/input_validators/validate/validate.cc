// The input validator of "Square roots": a test is n (1 to 10^5) on a line,
// then n integers from 0 to 10^12 on one line, separated by single spaces,
// and nothing else.

// Built on the framework in one header (realcheck_input.h), generated from the
// realcheck source tree: the framework's headers are all in it.
#include "realcheck_input.h"

#include <cstdint>

using namespace realcheck;

constexpr std::int64_t kMaxN = 100'000;
constexpr std::int64_t kMaxValue = 1'000'000'000'000;

int main(int argc, char** argv) {
  StartChecker(argc, argv);
  const auto n = static_cast<std::size_t>(StrictInput.ReadInteger(1, kMaxN, "n"));
  StrictInput.ReadNewline();
  StrictInput.ReadIntegers(n, 0, kMaxValue, Order::kAny, "x");
  ReportVerdict(VerdictOk, ShortText());
}
