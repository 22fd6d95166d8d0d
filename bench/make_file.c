/* Writes a benchmark file: a short head text, then `size` bytes of filler.
 *
 *   make_file PATH HEAD blanks|token SIZE
 *
 * blanks: spaces with a line end (LF) closing every line of 64 bytes, so the
 *         checker's skip sees both kinds of blank;
 * token:  the letter x throughout, one unbroken token.
 * The file is written in large chunks so a 1 GiB file takes a second or two. */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

enum { kChunk = 1 << 20, kLine = 64 };

static unsigned char chunk[kChunk];

int main(int argc, char** argv) {
  if (argc != 5) {
    fprintf(stderr, "usage: %s PATH HEAD blanks|token SIZE\n", argv[0]);
    return 2;
  }
  const int blanks = strcmp(argv[3], "blanks") == 0;
  if (!blanks && strcmp(argv[3], "token") != 0) {
    fprintf(stderr, "filler must be blanks or token\n");
    return 2;
  }
  unsigned long long left = strtoull(argv[4], NULL, 10);
  for (size_t i = 0; i < kChunk; ++i) {
    chunk[i] = blanks ? (i % kLine == kLine - 1 ? '\n' : ' ') : 'x';
  }
  FILE* file = fopen(argv[1], "wb");
  if (file == NULL) {
    perror(argv[1]);
    return 1;
  }
  fputs(argv[2], file);
  while (left > 0) {
    const size_t part = left < kChunk ? (size_t)left : (size_t)kChunk;
    if (fwrite(chunk, 1, part, file) != part) {
      perror(argv[1]);
      return 1;
    }
    left -= part;
  }
  if (fclose(file) != 0) {
    perror(argv[1]);
    return 1;
  }
  return 0;
}
