// The benchmark's peer: the real comparison check as a jury would write it by
// hand, with iostreams and long double, built the ordinary way (dynamically
// linked, the C++ library's default locale and buffering).
//
//   naive_checker INPUT OUTPUT ANSWER RESULT
//
// Accepts when the first number of OUTPUT lies within 1e-6 of the first
// number of ANSWER and nothing but white space follows it in OUTPUT; writes
// "ok", "WA" or "PE" to RESULT and exits with status 0, as realcheck does.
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
    std::cerr << "usage: naive_checker INPUT OUTPUT ANSWER RESULT\n";
    return 2;
  }
  std::ifstream output(argv[2]);
  std::ifstream answer(argv[3]);
  long double output_value = 0;
  long double answer_value = 0;
  if (!(answer >> answer_value)) return Report(argv[4], "fail: no number in the answer");
  if (!(output >> output_value)) return Report(argv[4], "PE");
  output >> std::ws;
  if (!output.eof()) return Report(argv[4], "PE");
  return Report(argv[4], std::fabs(output_value - answer_value) <= kTolerance ? "ok" : "WA");
}
