// The cost of one number, in process, on the benchmark's files: the extended
// conversion as realseqcheck makes it (ConvertReal) against the same steps
// taken one by one (ConvertRealStepByStep, the conversion before its fast
// path), and the exact tolerance comparison (reading both numbers, then
// deciding |s - a| <= 10^-6 absolute or relative), as a drop-in output
// validator will make it. Each figure is the best of several passes over all
// the numbers, in nanoseconds a number (or a pair).
//
//   number_costs ANSWER OUTPUT
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "realcheck/decimal.h"
#include "framework/real_reading.h"

using namespace realcheck;

namespace {

constexpr int kPasses = 5;

std::vector<std::string> Tokens(const char* path) {
  std::ifstream file(path);
  std::vector<std::string> tokens{std::istream_iterator<std::string>(file), std::istream_iterator<std::string>()};
  return tokens;
}

// The best time of kPasses calls of `pass`, in nanoseconds per item.
template <typename Pass>
double NanosecondsPerItem(std::size_t items, Pass pass) {
  double best = 1e300;
  for (int i = 0; i < kPasses; ++i) {
    const auto start = std::chrono::steady_clock::now();
    pass();
    const std::chrono::duration<double, std::nano> elapsed = std::chrono::steady_clock::now() - start;
    best = std::min(best, elapsed.count() / static_cast<double>(items));
  }
  return best;
}

// Keeps a result alive so that the work is not optimised away.
volatile unsigned sink = 0;

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: number_costs ANSWER OUTPUT\n");
    return 2;
  }
  const std::vector<std::string> answers = Tokens(argv[1]);
  const std::vector<std::string> outputs = Tokens(argv[2]);
  const std::size_t n = std::min(answers.size(), outputs.size());

  // The floor: reading every byte of both tokens of a pair, as any reader must.
  const double touch = NanosecondsPerItem(n, [&] {
    unsigned bytes = 0;
    for (std::size_t i = 0; i < n; ++i) {
      for (const char c : answers[i]) bytes += static_cast<unsigned char>(c);
      for (const char c : outputs[i]) bytes += static_cast<unsigned char>(c);
    }
    sink = bytes;
  });
  const double fast = NanosecondsPerItem(n, [&] {
    unsigned bits = 0;
    for (std::size_t i = 0; i < n; ++i) bits += ConvertReal(ScanReal(answers[i])).value.sign_exponent;
    sink = bits;
  });
  const double step_by_step = NanosecondsPerItem(n, [&] {
    unsigned bits = 0;
    for (std::size_t i = 0; i < n; ++i) bits += ConvertRealStepByStep(ScanReal(answers[i])).value.sign_exponent;
    sink = bits;
  });
  const double scan_only = NanosecondsPerItem(n, [&] {
    unsigned bits = 0;
    for (std::size_t i = 0; i < n; ++i) bits += static_cast<unsigned>(ScanReal(answers[i]).fraction_digits);
    sink = bits;
  });

  auto tolerance = std::make_unique<DecimalNumber>();
  ParseDecimal("1e-6", *tolerance);
  const Tolerances either{tolerance.get(), tolerance.get()};
  auto output = std::make_unique<DecimalNumber>();
  auto answer = std::make_unique<DecimalNumber>();
  std::size_t within = 0;
  const double read_and_compare = NanosecondsPerItem(n, [&] {
    within = 0;
    for (std::size_t i = 0; i < n; ++i) {
      ParseDecimal(outputs[i], *output);
      ParseDecimal(answers[i], *answer);
      within += CompareWithTolerance(*output, *answer, either) == ToleranceVerdict::kWithin ? 1 : 0;
    }
  });
  const double read_only = NanosecondsPerItem(n, [&] {
    unsigned digits = 0;
    for (std::size_t i = 0; i < n; ++i) {
      ParseDecimal(outputs[i], *output);
      ParseDecimal(answers[i], *answer);
      digits += output->digit_count + answer->digit_count;
    }
    sink = digits;
  });
  // The decision alone, on pairs read once (a few thousand, reused).
  constexpr std::size_t kHeld = 4096;
  const std::size_t held = std::min(n, kHeld);
  std::vector<std::unique_ptr<DecimalNumber>> held_outputs;
  std::vector<std::unique_ptr<DecimalNumber>> held_answers;
  for (std::size_t i = 0; i < held; ++i) {
    held_outputs.push_back(std::make_unique<DecimalNumber>());
    held_answers.push_back(std::make_unique<DecimalNumber>());
    ParseDecimal(outputs[i], *held_outputs.back());
    ParseDecimal(answers[i], *held_answers.back());
  }
  const double compare_only = NanosecondsPerItem(n, [&] {
    unsigned count = 0;
    for (std::size_t i = 0; i < n; ++i) {
      count += CompareWithTolerance(*held_outputs[i % held], *held_answers[i % held], either) ==
                       ToleranceVerdict::kWithin ? 1u : 0u;
    }
    sink = count;
  });

  std::printf("numbers: %zu pairs, %zu within\n", n, within);
  std::printf("| per number (ns) | measured |\n|---|---|\n");
  std::printf("| floor: every byte of both tokens of a pair | %.1f |\n", touch);
  std::printf("| extended conversion, fast path (ConvertReal) | %.1f |\n", fast);
  std::printf("| extended conversion, step by step | %.1f |\n", step_by_step);
  std::printf("| ratio step by step / fast path | %.2f |\n", step_by_step / fast);
  std::printf("| of which the syntax scan | %.1f |\n", scan_only);
  std::printf("| exact tolerance: read both and decide, per pair | %.1f |\n", read_and_compare);
  std::printf("| exact tolerance: read both, per pair | %.1f |\n", read_only);
  std::printf("| exact tolerance: decide, per pair | %.1f |\n", compare_only);
  return within == n ? 0 : 1;
}
