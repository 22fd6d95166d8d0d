// The portable arithmetic against the hardware x87 format, bit for bit in the
// value and in every flag.
//
// The normal suite runs a quick subset. The long run is a separate command,
// one process per operation:
//   EXTENDED_DIFF_OPS=100000000 extended_x87_tests --gtest_filter='ExtendedX87.RandomAdd'
// EXTENDED_DIFF_SEED changes the seed.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "realcheck/extended.h"
#include "tests/extended/extended_operands.h"
#include "tests/extended/extended_test_support.h"
#include "tests/extended/extended_x87_oracle.h"

using namespace realcheck;

namespace {

constexpr std::uint64_t kQuickOperations = 250000;
constexpr std::uint64_t kDefaultSeed = 0x5EED0F0E7E4DEDu;
// A comparison loop gives up after this many mismatches, so a broken operation does not flood the
// log.
constexpr int kMismatchesShown = 5;

std::uint64_t FromEnvironment(const char* name, std::uint64_t fallback) {
  const char* text = std::getenv(name);
  // Base 0 lets the variable be decimal or, with a 0x prefix, hex, the form in which the summary
  // prints the seed.
  return text == nullptr || *text == '\0' ? fallback : std::strtoull(text, nullptr, 0);
}

void CompareWithHardware(ExtendedOperation operation) {
  // With any other rounding or precision the hardware would be a wrong reference, so nothing is
  // compared then.
  ASSERT_TRUE(X87HasFullPrecision());
  const std::uint64_t count = FromEnvironment("EXTENDED_DIFF_OPS", kQuickOperations);
  // The offset gives each operation its own random sequence. The summary prints the sum: to repeat
  // a divide run, set EXTENDED_DIFF_SEED to the printed seed minus 3.
  const std::uint64_t seed = FromEnvironment("EXTENDED_DIFF_SEED", kDefaultSeed) + static_cast<std::uint64_t>(operation);
  ExtendedOperandGenerator generator(seed);
  int mismatches = 0;
  for (std::uint64_t i = 0; i < count && mismatches < kMismatchesShown; ++i) {
    const auto [a, b] = generator.NextPair(operation);
    // Starts from zero for every pair, so flags of earlier operations cannot hide a missing one.
    ExtendedFlags flags = 0;
    const Extended value = Apply(operation, a, b, flags);
    const OracleResult expected = X87Apply(operation, a, b);
    if (value != expected.value || flags != expected.flags) {
      ++mismatches;
      ADD_FAILURE() << "operation " << i << ": " << OperationName(operation) << ' ' << FormatExtended(a) << ' '
                    << FormatExtended(b) << " gives " << FormatExtended(value) << ' ' << FormatFlags(flags)
                    << ", the hardware " << FormatExtended(expected.value) << ' ' << FormatFlags(expected.flags);
    }
  }
  std::printf("%s: %llu operations, seed 0x%llX, %d mismatches\n", std::string(OperationName(operation)).c_str(),
              static_cast<unsigned long long>(count), static_cast<unsigned long long>(seed), mismatches);
}

TEST(ExtendedX87, HardwareRoundsToNearestWithFullPrecision) { EXPECT_TRUE(X87HasFullPrecision()); }

TEST(ExtendedX87, RandomAdd) { CompareWithHardware(ExtendedOperation::kAdd); }
TEST(ExtendedX87, RandomSubtract) { CompareWithHardware(ExtendedOperation::kSubtract); }
TEST(ExtendedX87, RandomMultiply) { CompareWithHardware(ExtendedOperation::kMultiply); }
TEST(ExtendedX87, RandomDivide) { CompareWithHardware(ExtendedOperation::kDivide); }

TEST(ExtendedX87, RandomLessOrEqual) {
  ExtendedOperandGenerator generator(kDefaultSeed);
  int mismatches = 0;
  // Each round compares four pairs, up to 400000 in all. The limit is tested between rounds, so as
  // many as 8 failures can be reported: 4 before the last round and 4 in it.
  for (int i = 0; i < 100000 && mismatches < kMismatchesShown; ++i) {
    // The comparison has no operand mix of its own and borrows the pairs generated for each
    // arithmetic operation.
    for (const ExtendedOperation operation : kExtendedOperations) {
      const auto [a, b] = generator.NextPair(operation);
      if (LessOrEqual(a, b) != X87LessOrEqual(a, b)) {
        ++mismatches;
        ADD_FAILURE() << FormatExtended(a) << " <= " << FormatExtended(b) << " gives " << LessOrEqual(a, b);
      }
    }
  }
}

TEST(ExtendedX87, RandomFromInteger) {
  std::uint64_t state = kDefaultSeed;
  for (int i = 0; i < 100000; ++i) {
    // A linear congruential step that wraps modulo 2^64; the fixed seed makes every run use the
    // same integers.
    state = state * 6364136223846793005u + 1442695040888963407u;
    // The shift comes from the low six bits: 0 keeps all 64 bits, 63 leaves just 0 or 1.
    const std::uint64_t value = state >> (state % 64);  // all widths
    ASSERT_EQ(ExtendedFromInteger(value), X87FromInteger(value)) << value;
  }
}

// The committed vectors are checked against the hardware here, and against
// the portable arithmetic on every platform by extended_tests.
TEST(ExtendedX87, CommittedVectorsAgreeWithHardware) {
  std::ifstream file(EXTENDED_VECTORS_PATH);
  ASSERT_TRUE(file.is_open()) << EXTENDED_VECTORS_PATH;
  std::string line;
  int count = 0;
  while (std::getline(file, line)) {
    if (line.empty() || line[0] == '#') {
      continue;
    }
    const auto vector = ParseVector(line);
    // Has to stop the test, since the optional is dereferenced next.
    ASSERT_TRUE(vector.has_value()) << line;
    const OracleResult expected = X87Apply(vector->operation, vector->a, vector->b);
    // Comparing the text forms makes a failure print in the notation of the vector file.
    EXPECT_EQ(FormatExtended(vector->result), FormatExtended(expected.value)) << line;
    EXPECT_EQ(FormatFlags(vector->flags), FormatFlags(expected.flags)) << line;
    ++count;
  }
  // Without this, a file holding only comments would pass.
  EXPECT_GT(count, 0);
}

}  // namespace
