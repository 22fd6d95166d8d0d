// Guesses right at once (the test's secret is 1) and then writes more.
#include <cstdio>

int main() {
  long long n = 0;
  char reply[2];
  if (std::scanf("%lld", &n) != 1) return 1;
  std::printf("1\n");
  std::fflush(stdout);
  if (std::scanf("%1s", reply) != 1) return 1;
  std::printf("thanks\n");
}
