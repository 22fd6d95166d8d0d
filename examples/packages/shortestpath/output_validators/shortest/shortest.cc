// The output validator of "Shortest path": the output is a path from vertex
// 1 to vertex n of the input's graph, and its length, which must be the
// jury's; any shortest path is accepted. The answer file holds the jury's
// length (-1 when n cannot be reached) and one shortest path.
//
// The check reads the graph from the input, then the jury's length, then
// the output: the length, the number of vertices and the vertices, each
// step along an edge of the graph (the lightest of parallel ones).

// Built on the framework in one header (realcheck_validator.h), generated from the
// realcheck source tree: the framework's headers are all in it.
#include "realcheck_validator.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

using namespace realcheck;

namespace {

constexpr std::int64_t kMaxN = 100'000;
constexpr std::int64_t kMaxM = 200'000;
constexpr std::int64_t kUnreachable = -1;

// An edge by its ends, the smaller first, and its weight. Fixed storage:
// the check's memory does not grow with the files.
struct Edge {
  std::int64_t low = 0;
  std::int64_t high = 0;
  std::int64_t weight = 0;
  bool operator<(const Edge& other) const {
    if (low != other.low) return low < other.low;
    if (high != other.high) return high < other.high;
    return weight < other.weight;
  }
};
Edge Edges[kMaxM];
std::int64_t EdgeCount = 0;

// Reads an integer of the input in [low, high]; outside, the input is the
// jury's fault: a checker error that names the file.
std::int64_t ReadInputInteger(std::int64_t low, std::int64_t high) {
  const std::int64_t value = InputStream.ReadInteger();
  if (value < low || value > high) {
    InputStream.StreamError(VerdictCheckerError, CheckText(u8"Число вне допустимых границ: ") + DecimalText(value));
  }
  return value;
}

void ReadGraph(std::int64_t& n) {
  n = ReadInputInteger(2, kMaxN);
  EdgeCount = ReadInputInteger(0, kMaxM);
  for (std::int64_t i = 0; i < EdgeCount; ++i) {
    const std::int64_t u = ReadInputInteger(1, n);
    const std::int64_t v = ReadInputInteger(1, n);
    Edges[i] = {std::min(u, v), std::max(u, v), ReadInputInteger(1, 1'000'000'000)};
  }
  std::sort(Edges, Edges + EdgeCount);
}

// The weight of the lightest edge between u and v, or 0 when there is none.
std::int64_t EdgeWeight(std::int64_t u, std::int64_t v) {
  const Edge key{std::min(u, v), std::max(u, v), 0};
  const Edge* found = std::lower_bound(Edges, Edges + EdgeCount, key);
  return found != Edges + EdgeCount && found->low == key.low && found->high == key.high ? found->weight : 0;
}

ShortText Step(std::int64_t u, std::int64_t v) { return DecimalText(u) + "-" + DecimalText(v); }

}  // namespace

// BAPCtools checks every answer file as an output, with these two switches
// before the problem's flags; the check is as strict without them.
constexpr ArgumentDeclaration kArguments[] = {{"case_sensitive", ArgumentKind::kSwitch},
                                              {"space_change_sensitive", ArgumentKind::kSwitch}};

int main(int argc, char** argv) {
  StartChecker(argc, argv, kArguments);
  std::int64_t n = 0;
  ReadGraph(n);
  // The jury's length first: a broken answer file is then a checker error on
  // every run, whatever the output holds.
  const std::int64_t shortest = AnswerStream.ReadInteger();
  if (shortest < kUnreachable) AnswerStream.StreamError(VerdictCheckerError, CheckText(u8"Неверная длина пути"));

  const std::int64_t length = OutputStream.ReadInteger();
  if (length == kUnreachable) {
    if (shortest == kUnreachable) ReportVerdict(VerdictOk, ShortText());
    ReportVerdict(VerdictWrongAnswer, CheckText(u8"Путь есть, кратчайший длины ") + DecimalText(shortest));
  }
  const std::int64_t count = OutputStream.ReadInteger();
  if (count < 2 || count > n) {
    ReportVerdict(VerdictWrongAnswer, CheckText(u8"Число вершин пути вне [2, n]: ") + DecimalText(count));
  }
  std::int64_t vertex = OutputStream.ReadInteger();
  if (vertex != 1) ReportVerdict(VerdictWrongAnswer, CheckText(u8"Путь начинается не в 1, а в ") + DecimalText(vertex));
  std::int64_t sum = 0;
  for (std::int64_t i = 1; i < count; ++i) {
    const std::int64_t next = OutputStream.ReadInteger();
    if (next < 1 || next > n) ReportVerdict(VerdictWrongAnswer, CheckText(u8"Вершина вне [1, n]: ") + DecimalText(next));
    const std::int64_t weight = EdgeWeight(vertex, next);
    if (weight == 0) ReportVerdict(VerdictWrongAnswer, CheckText(u8"Нет ребра ") + Step(vertex, next));
    sum += weight;  // at most 10^5 edges of 10^9: no overflow
    vertex = next;
  }
  if (vertex != n) ReportVerdict(VerdictWrongAnswer, CheckText(u8"Путь кончается не в n, а в ") + DecimalText(vertex));
  if (sum != length) {
    ReportVerdict(VerdictWrongAnswer, CheckText(u8"Длина пути ") + DecimalText(sum) + CheckText(u8", а не ") +
                                          DecimalText(length));
  }
  // A right path shorter than the jury's, or one where the jury has none, is
  // the jury's fault.
  if (shortest == kUnreachable || length < shortest) {
    ReportVerdict(VerdictCheckerError, CheckText(u8"Путь длины ") + DecimalText(length) +
                                           CheckText(u8" короче ответа жюри ") + DecimalText(shortest));
  }
  if (length > shortest) {
    ReportVerdict(VerdictWrongAnswer, CheckText(u8"Путь длины ") + DecimalText(length) +
                                          CheckText(u8", кратчайший длины ") + DecimalText(shortest));
  }
  ReportVerdict(VerdictOk, ShortText());
}
