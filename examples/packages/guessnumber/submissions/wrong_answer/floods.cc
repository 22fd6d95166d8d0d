// Writes guesses as fast as it can and never reads a reply.
#include <cstdio>

int main() {
  for (;;) {
    if (std::printf("1\n") < 0) return 1;
  }
}
