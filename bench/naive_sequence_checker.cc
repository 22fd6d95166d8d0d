// The benchmark's number-sequence peer: the check as a jury would write it by
// hand, with iostreams and long double, built the ordinary way (dynamically
// linked, the C++ library's default locale and buffering).
//
//   naive_sequence_checker INPUT OUTPUT ANSWER RESULT
//
// Accepts when OUTPUT holds as many numbers as ANSWER, each within 10^-6 of
// the answer's absolutely or relatively (|a - b| <= 10^-6 * max(1, |b|)), and
// nothing else; writes "ok", "WA" or "PE" to RESULT and exits with status 0,
// as realseqcheck does.
#include <cmath>
#include <fstream>
#include <iostream>

namespace {

constexpr long double kTolerance = 1e-6L;

int Report(const char* result_path, const char* verdict) {
  std::ofstream result(result_path);
  result << verdict << '\n';
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 5) {
    std::cerr << "usage: naive_sequence_checker INPUT OUTPUT ANSWER RESULT\n";
    return 2;
  }
  std::ifstream output(argv[2]);
  std::ifstream answer(argv[3]);
  long double expected = 0;
  while (answer >> expected) {
    long double found = 0;
    if (!(output >> found)) return Report(argv[4], "PE");
    if (std::fabs(found - expected) > kTolerance * std::fmax(1.0L, std::fabs(expected))) return Report(argv[4], "WA");
  }
  if (!answer.eof()) return Report(argv[4], "fail: not a number in the answer");
  output >> std::ws;
  return Report(argv[4], output.eof() ? "ok" : "PE");
}
