/* Times two commands in alternating pairs and reports both side by side.
 *
 *   pair_timer ROUNDS WARMUP STATUS_A STATUS_B -- [<FILE] A [ARGS...] -- [<FILE] B [ARGS...]
 *
 * Each round runs A and B once each, swapping which goes first every round,
 * so drifts in the machine's load fall on both alike. Both get /dev/null as
 * standard input, output and error; with PAIR_TIMER_INPUT set, standard
 * input is that file instead (opened anew for every run), and a command
 * written after "<FILE" (one argument) reads FILE, as an output validator
 * reads the contestant's output. A run that ends with another exit status
 * than the one given (STATUS_A, STATUS_B; -1 accepts any) stops the benchmark:
 * a fast wrong run proves nothing.
 *
 * Prints one line, seconds and KiB:
 *   A_MEDIAN A_MIN A_MAX A_MAXRSS B_MEDIAN B_MIN B_MAX B_MAXRSS RATIO_MEDIAN RATIO_MIN RATIO_MAX
 * where RATIO is A's time over B's in the same round; MAXRSS is the largest
 * peak resident set size over all runs, as wait4 reports it (the figure that
 * /usr/bin/time -v shows). The kernel's figure covers the child from its
 * start, before it became the command, so it is an upper bound: the empty
 * program's figure shows that floor. */
#define _GNU_SOURCE
#include <fcntl.h>
#include <spawn.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

extern char** environ;

enum { kMaxRounds = 100000 };

/* Allocated for the rounds asked for only: the child's peak resident set, as
 * the kernel counts it, includes what this process had mapped when it
 * started the child, so this program is linked statically and kept small. */
static double* times_a;
static double* times_b;
static double* ratios;

struct Command {
  char** argv;
  int expected_status;
  long max_rss_kib;
  posix_spawn_file_actions_t actions;
};

/* The command at argv: its standard input FILE when it starts with "<FILE",
 * PAIR_TIMER_INPUT otherwise, or the null device. */
static void SetUpCommand(struct Command* command, char** argv, int expected_status) {
  const char* input = getenv("PAIR_TIMER_INPUT");
  if (input == NULL) input = "/dev/null";
  if (argv[0][0] == '<') input = *argv++ + 1;
  command->argv = argv;
  command->expected_status = expected_status;
  command->max_rss_kib = 0;
  posix_spawn_file_actions_init(&command->actions);
  posix_spawn_file_actions_addopen(&command->actions, STDIN_FILENO, input, O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&command->actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&command->actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
}

static double Now(void) {
  struct timespec now;
  clock_gettime(CLOCK_MONOTONIC, &now);
  return (double)now.tv_sec + (double)now.tv_nsec * 1e-9;
}

static double RunOnce(struct Command* command) {
  const double start = Now();
  pid_t pid;
  if (posix_spawn(&pid, command->argv[0], &command->actions, NULL, command->argv, environ) != 0) {
    fprintf(stderr, "pair_timer: cannot start %s\n", command->argv[0]);
    exit(1);
  }
  int status = 0;
  struct rusage usage;
  if (wait4(pid, &status, 0, &usage) != pid) {
    perror("pair_timer: wait4");
    exit(1);
  }
  const double elapsed = Now() - start;
  const int exit_status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  if (command->expected_status >= 0 && exit_status != command->expected_status) {
    fprintf(stderr, "pair_timer: %s ended with status %d, expected %d\n", command->argv[0], exit_status,
            command->expected_status);
    exit(1);
  }
  if (usage.ru_maxrss > command->max_rss_kib) command->max_rss_kib = usage.ru_maxrss;
  return elapsed;
}

static int CompareDoubles(const void* a, const void* b) {
  const double x = *(const double*)a;
  const double y = *(const double*)b;
  return (x > y) - (x < y);
}

/* Sorts the values and returns the median; values[0] and values[count - 1] are then the extremes. */
static double Median(double* values, int count) {
  qsort(values, (size_t)count, sizeof values[0], CompareDoubles);
  return count % 2 == 1 ? values[count / 2] : (values[count / 2 - 1] + values[count / 2]) / 2;
}

int main(int argc, char** argv) {
  if (argc < 8 || strcmp(argv[5], "--") != 0) {
    fprintf(stderr, "usage: %s ROUNDS WARMUP STATUS_A STATUS_B -- A [ARGS...] -- B [ARGS...]\n", argv[0]);
    return 2;
  }
  const int rounds = atoi(argv[1]);
  const int warmup = atoi(argv[2]);
  if (rounds < 1 || rounds > kMaxRounds || warmup < 0) {
    fprintf(stderr, "pair_timer: ROUNDS must be 1 to %d, WARMUP at least 0\n", kMaxRounds);
    return 2;
  }
  int separator = 6;
  while (separator < argc && strcmp(argv[separator], "--") != 0) ++separator;
  if (separator == 6 || separator >= argc - 1) {
    fprintf(stderr, "pair_timer: two commands are needed\n");
    return 2;
  }
  argv[separator] = NULL; /* ends A's argument list */
  struct Command a;
  struct Command b;
  SetUpCommand(&a, argv + 6, atoi(argv[3]));
  SetUpCommand(&b, argv + separator + 1, atoi(argv[4]));

  times_a = calloc((size_t)rounds, sizeof *times_a);
  times_b = calloc((size_t)rounds, sizeof *times_b);
  ratios = calloc((size_t)rounds, sizeof *ratios);
  if (times_a == NULL || times_b == NULL || ratios == NULL) {
    fprintf(stderr, "pair_timer: out of memory\n");
    return 1;
  }

  for (int round = 0; round < warmup; ++round) {
    RunOnce(&a);
    RunOnce(&b);
  }
  for (int round = 0; round < rounds; ++round) {
    if (round % 2 == 0) {
      times_a[round] = RunOnce(&a);
      times_b[round] = RunOnce(&b);
    } else {
      times_b[round] = RunOnce(&b);
      times_a[round] = RunOnce(&a);
    }
    ratios[round] = times_a[round] / times_b[round];
  }
  const double median_a = Median(times_a, rounds);
  const double median_b = Median(times_b, rounds);
  const double median_ratio = Median(ratios, rounds);
  printf("%.9f %.9f %.9f %ld %.9f %.9f %.9f %ld %.4f %.4f %.4f\n", median_a, times_a[0], times_a[rounds - 1],
         a.max_rss_kib, median_b, times_b[0], times_b[rounds - 1], b.max_rss_kib, median_ratio, ratios[0],
         ratios[rounds - 1]);
  return 0;
}
