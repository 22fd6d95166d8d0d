// Sums Leibniz's series, pi = 4 (1 - 1/3 + 1/5 - ...), until the next term
// is below 10^-k: fine for 5 decimals, some 10^10 terms for 10.
#include <algorithm>
#include <cmath>
#include <cstdio>

int main() {
  int decimals = 0;
  if (std::scanf("%d", &decimals) != 1) return 1;
  const double precision = std::pow(10.0, -decimals);
  double pi = 0;
  for (double n = 0, sign = 1; 4 / (2 * n + 1) >= precision; ++n, sign = -sign) pi += sign * 4 / (2 * n + 1);
  std::printf("%.*f\n", std::min(decimals, 15), pi);
}
