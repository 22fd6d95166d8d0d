// Writes each guess of a linear search from 48 in two parts with a pause
// between: the interactor takes the guess only when its line end has come,
// never the first digit alone.
#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>

int main() {
  long long n = 0;
  if (std::scanf("%lld", &n) != 1) return 1;
  char reply[2];
  for (int guess = 48;; ++guess) {
    char text[16];
    const int length = std::snprintf(text, sizeof text, "%d\n", guess);
    if (write(1, text, 1) != 1) return 1;
    const timespec pause = {0, 20 * 1000 * 1000};
    nanosleep(&pause, nullptr);
    if (write(1, text + 1, static_cast<std::size_t>(length - 1)) != length - 1) return 1;
    if (std::scanf("%1s", reply) != 1) return 1;
    if (reply[0] == '=') return 0;
  }
}
