#pragma once

// The platform layer of the whole-run fuzz target, in place of the POSIX one:
// the files are in memory, the console is captured, and ending the process
// throws ProcessEnded back to the harness, so that one process runs input
// after input and the fuzzer sees the coverage of every run.

#include <cstddef>
#include <string_view>

// Thrown by EndProcess.
struct ProcessEnded {
  unsigned char status;
};

// The names the harness puts on the command line.
inline constexpr const char* kFuzzInputName = "input.txt";
inline constexpr const char* kFuzzOutputName = "output.txt";
inline constexpr const char* kFuzzAnswerName = "answer.txt";
inline constexpr const char* kFuzzResultName = "result.txt";

enum FuzzFile : int { FuzzInput = 0, FuzzOutput = 1, FuzzAnswer = 2, FuzzResult = 3, kFuzzFiles = 4 };

struct FuzzFileSetup {
  bool exists = false;
  bool unopenable = false;           // a missing file is there but cannot be opened
  bool unmeasurable = false;         // an existing file cannot be measured (like a directory)
  std::ptrdiff_t fail_read_at = -1;  // reads fail from this offset on; -1: never
  std::string_view bytes;            // the input files' contents
};

struct FuzzWorldSetup {
  FuzzFileSetup files[kFuzzFiles];
  bool result_unwritable = false;  // creating the result file fails
  std::size_t most_per_read = 0;   // reads deliver at most this many bytes; 0: no limit
};

// Everything a run did that the harness checks afterwards.
struct FuzzWorldRecord {
  bool result_created = false;  // the result file was created or truncated
  std::string_view result;      // its bytes at the end, when it exists
  std::string_view console;     // every byte written to the console
  int tones = 0;
  int reads_of[kFuzzFiles] = {};      // read calls per file
  bool read_after_end_marker = false;  // a read came after one that delivered a byte 26
  bool read_after_end_of_file = false;  // a read came after one that delivered nothing
  int open_handles = 0;
};

// Starts a new world for one run; the previous one's state is dropped.
void ResetFuzzWorld(const FuzzWorldSetup& setup);
const FuzzWorldRecord& FuzzWorld();
