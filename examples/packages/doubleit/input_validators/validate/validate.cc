// The input validator of "Double it": a test is the pass, 1, and the value
// on one line, and nothing else. The later passes' inputs are the output
// validator's (nextpass.in), whose values are twice and four times this
// one, all within the validator's limit of 10^9.

// Built on the framework in one header (realcheck_input.h), generated from the
// realcheck source tree: the framework's headers are all in it.
#include "realcheck_input.h"

#include <cstdint>

using namespace realcheck;

constexpr std::int64_t kLargestValue = 250'000'000;

int main(int argc, char** argv) {
  StartChecker(argc, argv);
  StrictInput.ReadInteger(1, 1, "pass");
  StrictInput.ReadSpace();
  StrictInput.ReadInteger(-kLargestValue, kLargestValue, "value");
  StrictInput.ReadNewline();
  ReportVerdict(VerdictOk, ShortText());
}
