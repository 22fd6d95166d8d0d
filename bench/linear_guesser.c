/* A submission to the guessing game that tries 1, 2, 3, ... with raw read
 * and write: one guess a round, each waiting for its reply, so that a run
 * of n rounds costs the interactor n reads and n writes. */
#include <stdio.h>
#include <unistd.h>

static char buffer[64];

/* Reads one line's bytes into the buffer; its length, or 0 at the end. */
static int ReadLine(void) {
  int length = 0;
  while (length < (int)sizeof buffer) {
    const ssize_t count = read(0, buffer + length, sizeof buffer - (size_t)length);
    if (count <= 0) return 0;
    length += (int)count;
    if (buffer[length - 1] == '\n') return length;
  }
  return 0;
}

int main(void) {
  if (ReadLine() == 0) return 1;
  char guess[24];
  for (long long value = 1;; ++value) {
    const int length = snprintf(guess, sizeof guess, "%lld\n", value);
    if (write(1, guess, (size_t)length) != length) return 1;
    if (ReadLine() == 0) return 1;
    if (buffer[0] == '=') return 0;
  }
}
