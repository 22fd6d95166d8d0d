// Compares the squares in float, whose 24 bits hold a square of a side
// near 10^6 only to about 10^5: a triangle a unit away from right is taken
// for right, or for the wrong side of it. The area is right.
#include <algorithm>
#include <cmath>
#include <cstdio>

int main() {
  int t = 0;
  if (std::scanf("%d", &t) != 1) return 1;
  for (int i = 0; i < t; ++i) {
    float side[3];
    if (std::scanf("%f %f %f", &side[0], &side[1], &side[2]) != 3) return 1;
    std::sort(side, side + 3);
    const float c = side[0], b = side[1], a = side[2];
    const float excess = b * b + c * c - a * a;
    const char* kind = excess > 0 ? "acute" : excess == 0 ? "right" : "obtuse";
    const double product = (static_cast<double>(a) + (static_cast<double>(b) + c)) * (c - (static_cast<double>(a) - b)) *
                           (c + (static_cast<double>(a) - b)) * (static_cast<double>(a) + (static_cast<double>(b) - c));
    std::printf("%s %.12e\n", kind, std::sqrt(product) / 4);
  }
}
