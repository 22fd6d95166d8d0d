// The input validator of "Triangles": a test is t (1 to 1000) on a line,
// then t lines "a b c" (each 1 to 10^6) whose sides make a triangle of
// positive area, and nothing else.

// Built on the framework in one header (realcheck_input.h), generated from the
// realcheck source tree: the framework's headers are all in it.
#include "realcheck_input.h"

#include <cstdint>

using namespace realcheck;

constexpr std::int64_t kMaxTriangles = 1000;
constexpr std::int64_t kMaxSide = 1'000'000;

int main(int argc, char** argv) {
  StartChecker(argc, argv);
  const std::int64_t t = StrictInput.ReadInteger(1, kMaxTriangles, "t");
  StrictInput.ReadNewline();
  for (std::int64_t i = 0; i < t; ++i) {
    const StrictPosition at = StrictInput.Position();
    const std::int64_t a = StrictInput.ReadInteger(1, kMaxSide, "a");
    StrictInput.ReadSpace();
    const std::int64_t b = StrictInput.ReadInteger(1, kMaxSide, "b");
    StrictInput.ReadSpace();
    const std::int64_t c = StrictInput.ReadInteger(1, kMaxSide, "c");
    // Equality is a triangle of no area, whose kind is undefined.
    if (a + b <= c || b + c <= a || c + a <= b) {
      StrictInput.FailAt(at, CheckText(u8"стороны ") + DecimalText(a) + " " + DecimalText(b) + " " + DecimalText(c) +
                                 CheckText(u8" не образуют треугольник"));
    }
    StrictInput.ReadNewline();
  }
  ReportVerdict(VerdictOk, ShortText());
}
