// Binary search, and after "=" goes on reading its input to the end, as a
// program that reads "until there is no more" does: it ends only when the
// interactor closes its input.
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
    if (reply[0] == '=') break;
    if (reply[0] == '<') high = guess - 1;
    else low = guess + 1;
  }
  while (std::getchar() != EOF) {
  }
}
