/* The floor of a typical run: a static program without the C library (it is
 * linked over the checker's own Linux runtime, whose start makes no system
 * call) that makes only the system calls the run's behaviour needs: for each
 * of the input, output and answer files an open for reading and an open for
 * reading and writing with fstat on it (the write-access check and the
 * length); one read each of the output and the answer; the result file
 * created, written and closed; the exit, which closes the rest.
 *
 *   io_floor INPUT OUTPUT ANSWER RESULT
 *
 * The checker's time over this program's is what its own code and its
 * further system calls cost. */
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

enum { kFirstRead = 4096, kFiles = 3, kOutput = 1, kAnswer = 2 };

static unsigned char buffer[kFirstRead];
static const char kResult[] = ".Result Number = 0\r\n.Result Description = ok\r\n.Check Comments = \r\n";

int main(int argc, char** argv) {
  if (argc != 5) return 2;
  int files[kFiles];
  for (int i = 0; i < kFiles; ++i) {
    files[i] = open(argv[1 + i], O_RDONLY | O_CLOEXEC);
    const int measure = open(argv[1 + i], O_RDWR | O_CLOEXEC);
    struct stat status;
    if (files[i] < 0 || measure < 0 || fstat(measure, &status) != 0) return 1;
  }
  if (read(files[kOutput], buffer, sizeof buffer) < 0) return 1;
  if (read(files[kAnswer], buffer, sizeof buffer) < 0) return 1;
  const int result = open(argv[4], O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (result < 0 || write(result, kResult, sizeof kResult - 1) != (ssize_t)(sizeof kResult - 1)) return 1;
  if (close(result) != 0) return 1;
  return 0;
}
