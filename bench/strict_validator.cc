// The input validation benchmark's validator on realcheck: n (1 to 10^6),
// then n integers from 1 to 10^9 on one line, then a line of 1 to 10^7
// lowercase letters, and nothing else. Holds nothing: the strict stream
// reads from its stream's buffer.
#include <cstddef>
#include <cstdint>

#include "realcheck/startup.h"
#include "realcheck/strict_stream.h"
#include "realcheck/verdict.h"

using namespace realcheck;

int main(int argc, char** argv) {
  StartChecker(argc, argv);
  const auto n = static_cast<std::size_t>(StrictInput.ReadInteger(1, 1'000'000, "n"));
  StrictInput.ReadNewline();
  StrictInput.ReadIntegers(n, 1, 1'000'000'000, Order::kAny, "a");
  StrictInput.ReadLine(LowercaseLetters, {1, 10'000'000}, "s");
  StrictInput.ReadEndOfFile();
  ReportVerdict(VerdictOk, ShortText());
}
