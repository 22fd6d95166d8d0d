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
};

}  // namespace realcheck
