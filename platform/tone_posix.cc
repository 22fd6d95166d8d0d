#include "platform/tone.h"

#include <time.h>
#include <unistd.h>

#include <cerrno>

#include "platform/write_all_posix.h"

namespace realcheck {

// A terminal's bell stands in for the speaker. Its pitch is the terminal's, so
// the frequency is not used; the wait is kept so the tone is as long as asked.
// A pipe or a file gets no BEL byte and no wait.
void SoundTone(unsigned /*frequency_hz*/, unsigned milliseconds) {
  if (::isatty(STDERR_FILENO) != 1) return;
  const char bell = '\a';
  WriteAll(STDERR_FILENO, &bell, 1);
  struct timespec wait = {static_cast<time_t>(milliseconds / 1000),
                          static_cast<long>(milliseconds % 1000) * 1000000L};
  while (::nanosleep(&wait, &wait) != 0 && errno == EINTR) {
  }
}

}  // namespace realcheck
