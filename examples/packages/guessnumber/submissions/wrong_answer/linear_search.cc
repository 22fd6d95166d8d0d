// Tries 1, 2, 3, ...: right, but far more than 30 guesses for a large secret.
#include <cstdio>

int main() {
  long long n = 0;
  if (std::scanf("%lld", &n) != 1) return 1;
  char reply[2];
  for (long long guess = 1; guess <= n; ++guess) {
    std::printf("%lld\n", guess);
    std::fflush(stdout);
    if (std::scanf("%1s", reply) != 1 || reply[0] == '=') return 0;
  }
}
