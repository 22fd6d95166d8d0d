// The 128-by-64-bit division steps against the compiler's own 128-bit
// integers: long division by digits, and division by a precomputed
// reciprocal, on random operands and on those where an estimate is most
// likely off by one (exact multiples, remainders of divisor - 1, quotients
// and divisors at their extremes).

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "framework/wide_arithmetic.h"

using namespace realcheck;

namespace {

__extension__ typedef unsigned __int128 Reference;

Reference Join(Wide n) { return (Reference{n.high} << 64) | n.low; }
Wide Split(Reference x) { return Wide{static_cast<std::uint64_t>(x >> 64), static_cast<std::uint64_t>(x)}; }

struct Operands {
  Wide n;
  std::uint64_t divisor;
};

std::vector<Operands> Cases() {
  std::vector<Operands> cases;
  std::uint64_t state = 0x5EEDu;
  const auto next = [&state] {  // splitmix64
    std::uint64_t z = (state += 0x9E3779B97F4A7C15u);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9u;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBu;
    return z ^ (z >> 31);
  };
  constexpr std::uint64_t kTop = std::uint64_t{1} << 63;
  const std::uint64_t edge_divisors[] = {kTop, kTop + 1, ~std::uint64_t{0}, ~std::uint64_t{0} - 1,
                                         0xC000000000000000u, 0x8000000100000000u, 0xFFFFFFFF00000000u,
                                         0xFFFFFFFF00000001u, 0x80000000FFFFFFFFu};
  for (int i = 0; i < 200000; ++i) {
    const std::uint64_t divisor = i < 9000 ? edge_divisors[i % 9] : next() | kTop;
    // A quotient and a remainder, so that n = q * divisor + r with n.high < divisor.
    const std::uint64_t pick = next() % 6;
    const std::uint64_t q = pick == 0 ? ~std::uint64_t{0} : pick == 1 ? 0 : pick == 2 ? kTop : next();
    const std::uint64_t r = pick == 3 ? 0 : pick == 4 ? divisor - 1 : next() % divisor;
    cases.push_back({Split(Reference{q} * divisor + r), divisor});
  }
  return cases;
}

TEST(WideArithmetic, LongDivisionMatchesTheCompilersIntegers) {
  for (const Operands& c : Cases()) {
    std::uint64_t remainder = 0;
    const std::uint64_t quotient = Divide128By64(c.n, c.divisor, remainder);
    ASSERT_EQ(quotient, static_cast<std::uint64_t>(Join(c.n) / c.divisor));
    ASSERT_EQ(remainder, static_cast<std::uint64_t>(Join(c.n) % c.divisor));
  }
}

TEST(WideArithmetic, DivisionByTheReciprocalMatchesTheCompilersIntegers) {
  for (const Operands& c : Cases()) {
    const std::uint64_t reciprocal = ReciprocalOf(c.divisor);
    ASSERT_EQ(reciprocal, static_cast<std::uint64_t>(~Reference{0} / c.divisor - (Reference{1} << 64)));
    std::uint64_t remainder = 0;
    const std::uint64_t quotient = DivideByReciprocal(c.n, c.divisor, reciprocal, remainder);
    ASSERT_EQ(quotient, static_cast<std::uint64_t>(Join(c.n) / c.divisor));
    ASSERT_EQ(remainder, static_cast<std::uint64_t>(Join(c.n) % c.divisor));
  }
}

TEST(WideArithmetic, ProductsMatchTheCompilersIntegers) {
  for (const Operands& c : Cases()) {
    const Wide product = Multiply64To128(c.n.low, c.divisor);
    ASSERT_EQ(Join(product), Reference{c.n.low} * c.divisor);
  }
}

}  // namespace
