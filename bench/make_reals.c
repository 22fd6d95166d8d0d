/* Writes the number-sequence benchmark's files: COUNT reals one per line as
 * the answer, and as the output the same values moved by up to half the
 * tolerance 10^-6 (absolute below 1, relative above), so that the whole
 * sequence is accepted and every number is read.
 *
 *   make_reals COUNT SEED ANSWER OUTPUT [integers]
 *
 * The values are spread over magnitudes 10^-3 to 10^6 with either sign and
 * written with 10 fraction digits, as a solution printing with "%.10f" does.
 * With "integers" both files hold the same COUNT integers instead, one per
 * line, of up to ten digits with either sign: tokens to compare as strings.
 * The generator is seeded (splitmix64), so a seed always gives the same files. */
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

static uint64_t state;

static uint64_t Next(void) {
  uint64_t z = (state += 0x9E3779B97F4A7C15u);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9u;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBu;
  return z ^ (z >> 31);
}

/* Uniform in [0, 1). */
static double Unit(void) { return (double)(Next() >> 11) / 9007199254740992.0; }

int main(int argc, char** argv) {
  if (argc != 5 && !(argc == 6 && strcmp(argv[5], "integers") == 0)) {
    fprintf(stderr, "usage: %s COUNT SEED ANSWER OUTPUT [integers]\n", argv[0]);
    return 2;
  }
  const int integers = argc == 6;
  const unsigned long long count = strtoull(argv[1], NULL, 10);
  state = strtoull(argv[2], NULL, 0);
  FILE* answer = fopen(argv[3], "w");
  FILE* output = fopen(argv[4], "w");
  if (answer == NULL || output == NULL) {
    fprintf(stderr, "cannot write the files\n");
    return 1;
  }
  static const double kScales[] = {1e-3, 1e-1, 1, 10, 1e3, 1e6};
  for (unsigned long long i = 0; i < count && integers; ++i) {
    const long long value = (long long)(Next() % 20000000001ull) - 10000000000ll;
    fprintf(answer, "%lld\n", value);
    fprintf(output, "%lld\n", value);
  }
  for (unsigned long long i = 0; i < count && !integers; ++i) {
    const double magnitude = kScales[Next() % 6] * (1 + 9 * Unit());
    const double value = (Next() & 1) != 0 ? -magnitude : magnitude;
    const double allowed = 1e-6 * (magnitude > 1 ? magnitude : 1);
    const double moved = value + (Unit() - 0.5) * allowed;
    fprintf(answer, "%.10f\n", value);
    fprintf(output, "%.10f\n", moved);
  }
  return fclose(answer) != 0 || fclose(output) != 0;
}
