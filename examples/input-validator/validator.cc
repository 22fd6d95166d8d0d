// The input validator of a problem whose test is: n (1 to 200000), then n
// distinct integers from 1 to 10^9 on one line, then a line of 1 to 100000
// lowercase letters, and nothing else. Exit status 42: valid; 43: invalid,
// with the line, the column and what is wrong on standard error. Called
// with --constraints_file PATH (BAPCtools passes it to a validator whose
// source names constraints_file), a valid test also writes the bounds its
// named values reached to PATH.
#include <cstddef>
#include <cstdint>
#include <span>

#include "realcheck/startup.h"
#include "realcheck/strict_stream.h"
#include "realcheck/verdict.h"

using namespace realcheck;

constexpr std::size_t kMaxN = 200000;
std::int64_t values[kMaxN], sorted[kMaxN];

int main(int argc, char** argv) {
  StartChecker(argc, argv);
  const auto n = static_cast<std::size_t>(StrictInput.ReadInteger(1, kMaxN, "n"));
  StrictInput.ReadNewline();
  StrictInput.ReadDistinctIntegers(std::span(values, n), std::span(sorted, n), 1, 1'000'000'000, "a");
  StrictInput.ReadLine(LowercaseLetters, {1, 100'000}, "s");
  StrictInput.ReadEndOfFile();
  ReportVerdict(VerdictOk, ShortText());
}
