#pragma once

#include <sys/types.h>

#include <string>

// Faults injected into the platform's read and write calls of one file. The
// test executable is linked with the linker's --wrap for read, write and
// open64 (what open is with 64-bit file offsets), so
// the checker's own calls come here first; every other file is untouched.
struct FaultPlan {
  std::string path;          // the file the faults apply to (matched by device and inode)
  off_t fail_read_at = -1;   // reads fail with EIO from this offset on; -1: never
  bool interrupt_each_call = false;  // every call is first interrupted once (EINTR)
  size_t most_per_write = 0;  // writes take at most this many bytes; 0: no limit
  int fail_open_with = 0;    // every open of the file fails with this errno; 0: opens succeed
};

// Installs the plan for this process (a forked test child).
void InstallFaults(const FaultPlan& plan);
