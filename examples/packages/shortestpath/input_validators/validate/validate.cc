// The input validator of "Shortest path": a test is "n m" on a line (2 <= n
// <= 10^5, 0 <= m <= 2*10^5), then m lines "u v w", an edge between
// vertices u and v (1 to n, u != v) of weight w (1 to 10^9), and nothing else.

// Built on the framework in one header (realcheck_input.h), generated from the
// realcheck source tree: the framework's headers are all in it.
#include "realcheck_input.h"

#include <cstdint>

using namespace realcheck;

constexpr std::int64_t kMaxN = 100'000;
constexpr std::int64_t kMaxM = 200'000;
constexpr std::int64_t kMaxWeight = 1'000'000'000;

int main(int argc, char** argv) {
  StartChecker(argc, argv);
  const std::int64_t n = StrictInput.ReadInteger(2, kMaxN, "n");
  StrictInput.ReadSpace();
  const std::int64_t m = StrictInput.ReadInteger(0, kMaxM, "m");
  StrictInput.ReadNewline();
  for (std::int64_t i = 0; i < m; ++i) {
    const std::int64_t u = StrictInput.ReadInteger(1, n, "u");
    StrictInput.ReadSpace();
    const StrictPosition at = StrictInput.Position();
    const std::int64_t v = StrictInput.ReadInteger(1, n, "v");
    if (v == u) StrictInput.FailAt(at, CheckText(u8"v: петля, ребро из вершины ") + DecimalText(u) + CheckText(u8" в неё же"));
    StrictInput.ReadSpace();
    StrictInput.ReadInteger(1, kMaxWeight, "w");
    StrictInput.ReadNewline();
  }
  ReportVerdict(VerdictOk, ShortText());
}
