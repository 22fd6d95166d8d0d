#ifndef REALCHECK_TESTS_SUPPORT_SPLIT_MIX_H_
#define REALCHECK_TESTS_SUPPORT_SPLIT_MIX_H_

#include <cstdint>

// The random source of the seeded case generators: splitmix64, the same on
// every platform and compiler, so that a seed a failing run prints names the
// same cases everywhere.
class SplitMix64 {
 public:
  explicit SplitMix64(std::uint64_t seed) : state_(seed) {}

  std::uint64_t NextBits() {
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15u);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9u;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBu;
    return z ^ (z >> 31);
  }
  std::uint64_t Below(std::uint64_t bound) { return NextBits() % bound; }
  bool OneIn(std::uint64_t n) { return Below(n) == 0; }

 private:
  std::uint64_t state_;
};

#endif  // REALCHECK_TESTS_SUPPORT_SPLIT_MIX_H_
