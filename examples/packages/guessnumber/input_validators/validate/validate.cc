// The input validator of "Guess the number": a test is n and the secret x
// on one line, 1 <= x <= n <= 10^9, and nothing else.

// Built on the framework in one header (realcheck_input.h), generated from the
// realcheck source tree: the framework's headers are all in it.
#include "realcheck_input.h"

#include <cstdint>

using namespace realcheck;

constexpr std::int64_t kMaxN = 1'000'000'000;

int main(int argc, char** argv) {
  StartChecker(argc, argv);
  const std::int64_t n = StrictInput.ReadInteger(1, kMaxN, "n");
  StrictInput.ReadSpace();
  StrictInput.ReadInteger(1, n, "x");
  StrictInput.ReadNewline();
  ReportVerdict(VerdictOk, ShortText());
}
