#pragma once

#include <cstddef>

// The one loop that writes everything on POSIX, for the console, the tone
// and the files, the retry rule it shares with reading, and the bounded wait
// for other processes (platform/wait_limit.h).

namespace realcheck {

inline constexpr long kNanosecondsPerMillisecond = 1000000;

// After a call on `fd` failed: true when it is to be made again, because it
// was interrupted, or because the descriptor is non-blocking and the call
// would have waited (a FIFO whose writer has written nothing yet, a full
// pipe, a terminal), in which case this waits until `fd` is ready for
// `poll_event` (POLLIN or POLLOUT). A read waits as long as it takes; a
// write only while WaitMillisecondsLeft() lasts, and is given up after. The
// descriptor's own flags are never changed, since an inherited one is shared
// with other processes.
bool MustRetry(int fd, short poll_event);

// Writes all `size` bytes: an interrupted or would-wait write is made again
// and a short one continued. Returns the number of bytes written, fewer than
// `size` when a write failed or waited too long.
std::size_t WriteAll(int fd, const void* bytes, std::size_t size);

// The milliseconds left of the run's one allowance for waiting on other
// processes (kLongestWaitMilliseconds), which starts with the first call;
// 0 once it is spent.
int WaitMillisecondsLeft();

}  // namespace realcheck
