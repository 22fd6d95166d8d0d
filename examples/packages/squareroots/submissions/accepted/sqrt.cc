// The C library's square root, printed with 17 significant digits: a
// double's value, so within 10^-6 absolute or relative.
#include <cmath>
#include <cstdio>

int main() {
  int n = 0;
  if (std::scanf("%d", &n) != 1) return 1;
  for (int i = 0; i < n; ++i) {
    long long x = 0;
    if (std::scanf("%lld", &x) != 1) return 1;
    std::printf("%.17g\n", std::sqrt(static_cast<double>(x)));
  }
}
