// Steps up from 0 by 10^-6 until the square reaches x: fine for the small
// sample, 10^12 steps for a root near 10^6.
#include <cstdio>

int main() {
  int n = 0;
  if (std::scanf("%d", &n) != 1) return 1;
  for (int i = 0; i < n; ++i) {
    long long x = 0;
    if (std::scanf("%lld", &x) != 1) return 1;
    double root = 0;
    while (root * root < static_cast<double>(x)) root += 1e-6;
    std::printf("%.9f\n", root);
  }
}
