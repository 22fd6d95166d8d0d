/* What the order of a result file's rewrite costs: each order rewrites its own
 * file again and again, as a judge's checker rewrites one result file test
 * after test, and every rewrite is timed from the open to the close. The
 * orders take turns within each round (each round starting with another), so
 * a drift of the machine falls on all alike.
 *
 *   write_order DIRECTORY ROUNDS [PAUSE_MS]
 *
 * Every rewrite opens the file without truncation, locks it (F_SETLK) and
 * reads its size (fstat) under the lock, then:
 *   write-cut         writes the report at the start and cuts the file to it:
 *                     a kill between the two leaves the new report followed
 *                     by the tail of a longer earlier one;
 *   cut-write         cuts the file to nothing, then writes;
 *   cut-if-longer     cuts the file to nothing only when the earlier
 *                     contents are longer than the report, then writes (a
 *                     write of less than a page at the start of the file is
 *                     one step a kill cannot split, so a report that is as
 *                     long or longer simply replaces the earlier one);
 *   cut-write-fsync   cut-write and then fsync, which only a power loss
 *                     would need.
 * each over three kinds of earlier contents, written just before by the same
 * order (untimed), as the checker of the test before would have left them:
 *   same              a report as long (a judge that gets the same verdict
 *                     test after test);
 *   longer            a longer report (a verdict without a comment after one
 *                     with a comment): the one case that cut-if-longer cuts;
 *   shorter           a shorter report.
 *
 * PAUSE_MS (default 0) milliseconds pass, untimed, between writing the
 * earlier contents and the timed rewrite, as a solution's run passes between
 * two checkers: the earlier write-back then has time to end.
 *
 * Prints, for each pattern, each order's median time and its median ratio to
 * write-cut's time in the same round. */
#define _GNU_SOURCE
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

enum { kOrders = 4, kPatterns = 3, kMaxRounds = 1000000 };
enum Order { kWriteCut, kCutWrite, kCutIfLonger, kCutWriteFsync };

static const char* const kOrderNames[kOrders] = {"write-cut", "cut-write", "cut-if-longer", "cut-write-fsync"};
static const char* const kPatternNames[kPatterns] = {"same", "longer", "shorter"};

/* A short report (an accepted verdict) and a long one (a 255-character comment). */
static const char kShort[] = ".Result Number = 0\r\n.Result Description = ok\r\n.Check Comments = \r\n";
static char long_report[400];

static double Now(void) {
  struct timespec now;
  clock_gettime(CLOCK_MONOTONIC, &now);
  return (double)now.tv_sec + (double)now.tv_nsec * 1e-9;
}

static void Fail(const char* what) {
  perror(what);
  exit(1);
}

static void Rewrite(const char* path, enum Order order, const char* bytes, size_t size) {
  const int fd = open(path, O_WRONLY | O_CREAT | O_CLOEXEC, 0666);
  if (fd < 0) Fail("open");
  struct flock lock = {.l_type = F_WRLCK, .l_whence = SEEK_SET};
  if (fcntl(fd, F_SETLK, &lock) != 0) Fail("fcntl");
  struct stat status;
  if (fstat(fd, &status) != 0) Fail("fstat");
  const int cut_first = order == kCutWrite || order == kCutWriteFsync ||
                        (order == kCutIfLonger && (size_t)status.st_size > size);
  if (cut_first && status.st_size > 0 && ftruncate(fd, 0) != 0) Fail("ftruncate");
  if (write(fd, bytes, size) != (ssize_t)size) Fail("write");
  if (order == kWriteCut && ftruncate(fd, (off_t)size) != 0) Fail("ftruncate");
  if (order == kCutWriteFsync && fsync(fd) != 0) Fail("fsync");
  if (close(fd) != 0) Fail("close");
}

static int CompareDoubles(const void* a, const void* b) {
  const double x = *(const double*)a;
  const double y = *(const double*)b;
  return (x > y) - (x < y);
}

static double Median(double* values, int count) {
  qsort(values, (size_t)count, sizeof values[0], CompareDoubles);
  return count % 2 == 1 ? values[count / 2] : (values[count / 2 - 1] + values[count / 2]) / 2;
}

int main(int argc, char** argv) {
  if (argc != 3 && argc != 4) {
    fprintf(stderr, "usage: %s DIRECTORY ROUNDS [PAUSE_MS]\n", argv[0]);
    return 2;
  }
  const int rounds = atoi(argv[2]);
  const long pause_ms = argc == 4 ? atol(argv[3]) : 0;
  const struct timespec pause = {pause_ms / 1000, (pause_ms % 1000) * 1000000L};
  if (rounds < 1 || rounds > kMaxRounds) {
    fprintf(stderr, "write_order: ROUNDS must be 1 to %d\n", kMaxRounds);
    return 2;
  }
  memset(long_report, 'y', sizeof long_report);
  memcpy(long_report, kShort, sizeof kShort - 1);
  double* times = calloc((size_t)rounds * kOrders, sizeof *times);
  double* ratios = calloc((size_t)rounds * kOrders, sizeof *ratios);
  if (times == NULL || ratios == NULL) Fail("calloc");

  for (int pattern = 0; pattern < kPatterns; ++pattern) {
    char paths[kOrders][4096];
    for (int order = 0; order < kOrders; ++order) {
      snprintf(paths[order], sizeof paths[order], "%s/%s-%s", argv[1], kPatternNames[pattern], kOrderNames[order]);
      unlink(paths[order]);
      Rewrite(paths[order], kWriteCut, long_report, sizeof long_report);
    }
    // The earlier report and the timed one, by pattern.
    const int earlier_long = pattern != 2;
    const int timed_long = pattern != 1;
    const char* earlier = earlier_long ? long_report : kShort;
    const size_t earlier_size = earlier_long ? sizeof long_report : sizeof kShort - 1;
    const char* bytes = timed_long ? long_report : kShort;
    const size_t size = timed_long ? sizeof long_report : sizeof kShort - 1;
    for (int round = 0; round < rounds; ++round) {
      for (int turn = 0; turn < kOrders; ++turn) {
        const int order = (round + turn) % kOrders;
        Rewrite(paths[order], (enum Order)order, earlier, earlier_size);
        if (pause_ms > 0) nanosleep(&pause, NULL);
        const double start = Now();
        Rewrite(paths[order], (enum Order)order, bytes, size);
        times[order * rounds + round] = Now() - start;
      }
      for (int order = 0; order < kOrders; ++order) {
        ratios[order * rounds + round] = times[order * rounds + round] / times[kWriteCut * rounds + round];
      }
    }
    for (int order = 0; order < kOrders; ++order) {
      const double median = Median(times + order * rounds, rounds);
      const double ratio = Median(ratios + order * rounds, rounds);
      printf("%s %s %.3f %.4f\n", kPatternNames[pattern], kOrderNames[order], median * 1e6, ratio);
      unlink(paths[order]);
    }
  }
  return 0;
}
