/*
 * Prints twice the value in every pass; the pass number is read only to reach it.
 */
#include <cstdio>

int main() {
  long long pass = 0, value = 0;
  if (std::scanf("%lld %lld", &pass, &value) != 2) return 1;
  std::printf("%lld\n", 2 * value);
}
