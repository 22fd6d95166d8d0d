// M_PI with as many decimals as asked for, up to the 15 a double holds:
// rounded rather than cut, so the last one may be wrong, and nothing right
// beyond the 15th.
#include <algorithm>
#include <cmath>
#include <cstdio>

int main() {
  int decimals = 0;
  if (std::scanf("%d", &decimals) != 1) return 1;
  std::printf("%.*f\n", std::min(decimals, 15), M_PI);
}
