// Reads n and then waits for ever without a guess, until the time limit.
#include <unistd.h>

#include <cstdio>

int main() {
  long long n = 0;
  if (std::scanf("%lld", &n) != 1) return 1;
  for (;;) pause();
}
