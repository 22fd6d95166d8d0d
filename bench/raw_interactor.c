/* The guessing game's interactor as one writes it by hand with raw read and
 * write, the floor for examples/packages/guessnumber's interactor on the same
 * submission: the same command line and the same game (n to the submission,
 * then "<", ">" or "=" for each guess, at most max_queries guesses), the same
 * end (the submission's input closed at "=", then its output read to the end
 * for anything extra), exit status 42 or 43; no messages.
 *
 *   raw_interactor INPUT ANSWER FEEDBACK_DIR max_queries N */
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <unistd.h>

static char buffer[1 << 16];
static ssize_t filled = 0;
static ssize_t next = 0;

/* The next byte of standard input, or -1 at its end. */
static int NextByte(void) {
  if (next == filled) {
    filled = read(0, buffer, sizeof buffer);
    next = 0;
    if (filled <= 0) return -1;
  }
  return (unsigned char)buffer[next++];
}

static int ReadNumber(long long* value) {
  int c = NextByte();
  while (c == ' ' || c == '\n' || c == '\r' || c == '\t') c = NextByte();
  if (c < '0' || c > '9') return 0;
  long long number = 0;
  while (c >= '0' && c <= '9') {
    number = number * 10 + (c - '0');
    c = NextByte();
  }
  *value = number;
  return 1;
}

static void Write(const char* bytes, size_t size) {
  while (size > 0) {
    const ssize_t count = write(1, bytes, size);
    if (count <= 0) exit(43);
    bytes += count;
    size -= (size_t)count;
  }
}

int main(int argc, char** argv) {
  if (argc != 6) return 1;
  const long long max_queries = atoll(argv[5]);
  char text[64];
  const int input = open(argv[1], O_RDONLY);
  const ssize_t length = input < 0 ? -1 : read(input, text, sizeof text - 1);
  if (length <= 0) return 1;
  text[length] = '\0';
  char* rest = text;
  const long long n = strtoll(rest, &rest, 10);
  const long long secret = strtoll(rest, &rest, 10);
  Write(text, (size_t)snprintf(text, sizeof text, "%lld\n", n));
  for (long long queries = 1;; ++queries) {
    long long guess = 0;
    if (!ReadNumber(&guess) || queries > max_queries || guess < 1 || guess > n) return 43;
    if (guess == secret) break;
    Write(secret < guess ? "<\n" : ">\n", 2);
  }
  Write("=\n", 2);
  close(1);
  int c;
  do c = NextByte();
  while (c == ' ' || c == '\n' || c == '\r' || c == '\t');
  return c == -1 ? 42 : 43;
}
