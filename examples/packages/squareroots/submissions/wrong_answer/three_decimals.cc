// Prints three decimals: 1.414 for the root of 2 is 2.1e-4 off, far beyond
// the tolerance (roots of perfect squares still pass).
#include <cmath>
#include <cstdio>

int main() {
  int n = 0;
  if (std::scanf("%d", &n) != 1) return 1;
  for (int i = 0; i < n; ++i) {
    long long x = 0;
    if (std::scanf("%lld", &x) != 1) return 1;
    std::printf("%.3f\n", std::sqrt(static_cast<double>(x)));
  }
}
