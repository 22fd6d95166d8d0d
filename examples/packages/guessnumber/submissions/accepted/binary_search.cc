// Halves the range with every guess: at most 30 guesses for n up to 10^9.
#include <cstdio>

int main() {
  long long low = 1, high = 0;
  if (std::scanf("%lld", &high) != 1) return 1;
  char reply[2];
  for (;;) {
    const long long guess = low + (high - low) / 2;
    std::printf("%lld\n", guess);
    std::fflush(stdout);
    if (std::scanf("%1s", reply) != 1) return 1;
    if (reply[0] == '=') return 0;
    if (reply[0] == '<') high = guess - 1;
    else low = guess + 1;
  }
}
