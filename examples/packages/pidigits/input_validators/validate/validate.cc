// The input validator of "Digits of pi": a test is the number of decimals k
// (1 to 250) on a line, and nothing else.

// Built on the framework in one header (realcheck_input.h), generated from the
// realcheck source tree: the framework's headers are all in it.
#include "realcheck_input.h"

#include <cstdint>

using namespace realcheck;

constexpr std::int64_t kMaxDecimals = 250;

int main(int argc, char** argv) {
  StartChecker(argc, argv);
  StrictInput.ReadInteger(1, kMaxDecimals, "k");
  StrictInput.ReadNewline();
  ReportVerdict(VerdictOk, ShortText());
}
