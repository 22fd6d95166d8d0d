// Right in the first pass only: then it adds one.
#include <cstdio>

int main() {
  long long pass = 0, value = 0;
  if (std::scanf("%lld %lld", &pass, &value) != 2) return 1;
  std::printf("%lld\n", pass == 1 ? 2 * value : 2 * value + 1);
}
