// Reads n, closes its input and guesses anyway: the interactor's reply meets
// a closed pipe.
#include <unistd.h>

#include <cstdio>

int main() {
  long long n = 0;
  if (std::scanf("%lld", &n) != 1) return 1;
  close(0);
  const char guess[] = "1\n";
  return write(1, guess, sizeof guess - 1) == sizeof guess - 1 ? 0 : 1;
}
