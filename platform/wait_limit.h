#pragma once

namespace realcheck {

// The longest the checker waits for another process, in all: for a report
// file's lock that another process holds, and for a pipe or terminal that
// stays full although it has a reader. Past it the lock is a checker error
// and what could not be written to the console is dropped (the exit status
// still carries the verdict). Waiting for the data it reads is not bounded:
// how long the contestant's program may take to write it is the judge's to
// decide.
inline constexpr int kLongestWaitMilliseconds = 5000;

}  // namespace realcheck
