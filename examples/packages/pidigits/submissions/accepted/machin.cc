// Pi by Machin's formula, pi = 16 arctan(1/5) - 4 arctan(1/239), in fixed
// point: numbers are limbs of 9 decimal digits, the first the integer part,
// with 2 guard limbs beyond the decimals asked for. The decimals are cut,
// not rounded.
#include <cstdint>
#include <cstdio>
#include <vector>

namespace {

constexpr std::uint32_t kBase = 1'000'000'000;
using Fixed = std::vector<std::uint32_t>;

// Long division from the integer part down: the remainder stays below divisor, so value fits in 64
// bits and each quotient is below kBase.
void DivideBy(Fixed& x, std::uint32_t divisor) {
  std::uint64_t remainder = 0;
  for (std::uint32_t& limb : x) {
    const std::uint64_t value = remainder * kBase + limb;
    limb = static_cast<std::uint32_t>(value / divisor);
    remainder = value % divisor;
  }
}

// Works from the last limb up, as carries move towards the integer part; a carry out of that is
// dropped.
void MultiplyBy(Fixed& x, std::uint32_t factor) {
  std::uint64_t carry = 0;
  for (std::size_t i = x.size(); i-- > 0;) {
    const std::uint64_t value = static_cast<std::uint64_t>(x[i]) * factor + carry;
    x[i] = static_cast<std::uint32_t>(value % kBase);
    carry = value / kBase;
  }
}

// Limbs are below kBase, so a sum is at most 1,999,999,999 and fits in 32 bits.
void Add(Fixed& x, const Fixed& y) {
  std::uint32_t carry = 0;
  for (std::size_t i = x.size(); i-- > 0;) {
    const std::uint32_t sum = x[i] + y[i] + carry;
    carry = sum >= kBase ? 1 : 0;
    x[i] = sum - carry * kBase;
  }
}

// Needs x >= y: a borrow out of the integer part is lost.
void Subtract(Fixed& x, const Fixed& y) {
  std::uint32_t borrow = 0;
  for (std::size_t i = x.size(); i-- > 0;) {
    const std::uint32_t taken = y[i] + borrow;
    borrow = x[i] < taken ? 1 : 0;
    x[i] = x[i] + borrow * kBase - taken;
  }
}

bool IsZero(const Fixed& x) {
  for (std::uint32_t limb : x) {
    if (limb != 0) return false;
  }
  return true;
}

// arctan(1/x) = 1/x - 1/(3 x^3) + 1/(5 x^5) - ...
Fixed ArctanOfInverse(std::uint32_t x, std::size_t limbs) {
  Fixed total(limbs, 0), power(limbs, 0);
  power[0] = 1;
  DivideBy(power, x);
  // power is 1/x^n, cut at the last limb; once it is zero, later terms add nothing.
  for (std::uint32_t n = 1; !IsZero(power); n += 2) {
    Fixed term = power;
    DivideBy(term, n);
    if (n % 4 == 1) Add(total, term);
    else Subtract(total, term);
    DivideBy(power, x * x);
  }
  return total;
}

}  // namespace

int main() {
  int decimals = 0;
  if (std::scanf("%d", &decimals) != 1) return 1;
  // For 250 decimals, 1 + 27 + 1 + 2 = 31 limbs.
  const std::size_t limbs = 1 + static_cast<std::size_t>(decimals) / 9 + 1 + 2;
  Fixed pi = ArctanOfInverse(5, limbs);
  MultiplyBy(pi, 16);
  Fixed smaller = ArctanOfInverse(239, limbs);
  MultiplyBy(smaller, 4);
  Subtract(pi, smaller);
  std::printf("%u.", pi[0]);
  for (int i = 0; i < decimals; ++i) {
    std::uint32_t limb = pi[1 + static_cast<std::size_t>(i) / 9];
    // Brings decimal i to the units place: from 141592653, i = 1 cuts 7 digits, leaving 14, and
    // prints 4.
    for (int cut = 8 - i % 9; cut > 0; --cut) limb /= 10;
    std::printf("%u", limb % 10);
  }
  std::printf("\n");
}
