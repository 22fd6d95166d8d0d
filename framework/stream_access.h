#pragma once

#include "realcheck/check_stream.h"

namespace realcheck {

// What the framework's own start-ups and reports do with a stream that a
// check never does.
class StreamAccess {
 public:
  // Opens the process's standard input as the stream's file (the output
  // validator's output).
  static void OpenStandardInput(CheckStream& stream, StreamRole role) { stream.OpenStandardInput(role); }

  // Opens a FIFO another program writes as the stream's file, waiting for
  // its writer (a CMS manager's pipe from the submission).
  static void OpenPipe(CheckStream& stream, const char* path, StreamRole role) { stream.OpenPipe(path, role); }
};

}  // namespace realcheck
