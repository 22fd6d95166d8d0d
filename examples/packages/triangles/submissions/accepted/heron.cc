// The kind from the squares in 64-bit integers, exactly; the area by
// Heron's formula in the form that stays accurate for needle-like
// triangles (sides sorted, a >= b >= c), in long double, printed in
// exponent form: any number the format's grammar reads is an answer.
#include <algorithm>
#include <cmath>
#include <cstdio>

int main() {
  int t = 0;
  if (std::scanf("%d", &t) != 1) return 1;
  for (int i = 0; i < t; ++i) {
    long long side[3];
    if (std::scanf("%lld %lld %lld", &side[0], &side[1], &side[2]) != 3) return 1;
    std::sort(side, side + 3);
    const long long c = side[0], b = side[1], a = side[2];
    const long long excess = b * b + c * c - a * a;
    const char* kind = excess > 0 ? "acute" : excess == 0 ? "right" : "obtuse";
    const long double product = static_cast<long double>(a + (b + c)) * static_cast<long double>(c - (a - b)) *
                                static_cast<long double>(c + (a - b)) * static_cast<long double>(a + (b - c));
    std::printf("%s %.12Le\n", kind, std::sqrt(product) / 4);
  }
}
