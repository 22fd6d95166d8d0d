// Reads n and ends without a guess: the interactor meets the end of its output.
#include <cstdio>

int main() {
  long long n = 0;
  return std::scanf("%lld", &n) == 1 ? 0 : 1;
}
