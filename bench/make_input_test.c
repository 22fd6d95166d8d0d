/* Writes a test for the input validation benchmark (strict_validator.cc):
 *
 *   make_input_test PATH integers N   N, then N integers from 1 to 10^9
 *                                     separated by spaces, then the line "a"
 *   make_input_test PATH line L       1, then 1, then a line of L lowercase
 *                                     letters
 *
 * The values come from a fixed linear congruential sequence, so every run
 * writes the same file. */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

static unsigned long long state = 88172645463325252ULL;

static unsigned long long Next(void) {
  state = state * 6364136223846793005ULL + 1442695040888963407ULL;
  return state >> 33;
}

int main(int argc, char** argv) {
  if (argc != 4 || (strcmp(argv[2], "integers") != 0 && strcmp(argv[2], "line") != 0)) {
    fprintf(stderr, "usage: %s PATH integers N | line L\n", argv[0]);
    return 2;
  }
  FILE* file = fopen(argv[1], "wb");
  if (file == NULL) {
    perror(argv[1]);
    return 1;
  }
  static char buffer[1 << 20];
  setvbuf(file, buffer, _IOFBF, sizeof buffer);
  const unsigned long long count = strtoull(argv[3], NULL, 10);
  if (strcmp(argv[2], "integers") == 0) {
    fprintf(file, "%llu\n", count);
    for (unsigned long long i = 0; i < count; ++i) {
      fprintf(file, i == 0 ? "%llu" : " %llu", Next() % 1000000000ULL + 1);
    }
    fputs("\na\n", file);
  } else {
    fputs("1\n1\n", file);
    for (unsigned long long i = 0; i < count; ++i) fputc('a' + (int)(Next() % 26), file);
    fputc('\n', file);
  }
  return fclose(file) == 0 ? 0 : 1;
}
