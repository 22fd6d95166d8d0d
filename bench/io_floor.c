/* The least a typical run must ask of the kernel, as a static C program: for
 * each of the input, output and answer files an open for reading, a second
 * open for reading and writing to take the size, and the first read; one
 * more read of the output to find its end; the result file created, written
 * and closed; the three files closed.
 *
 *   io_floor INPUT OUTPUT ANSWER RESULT
 *
 * The checker's time over this program's is what its own code costs; this
 * program's over the empty one's is what the files cost. */
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

enum { kFirstRead = 4096, kFiles = 3 };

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
    close(measure);
    if (read(files[i], buffer, sizeof buffer) < 0) return 1;
  }
  if (read(files[1], buffer, sizeof buffer) < 0) return 1;
  const int result = open(argv[4], O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (result < 0 || write(result, kResult, sizeof kResult - 1) != (ssize_t)(sizeof kResult - 1)) return 1;
  if (close(result) != 0) return 1;
  for (int i = 0; i < kFiles; ++i) close(files[i]);
  return 0;
}
