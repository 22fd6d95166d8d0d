#pragma once

#include "realcheck/strict_stream.h"

namespace realcheck {

// What the framework's own start-ups do with a strict stream that a check
// never does.
class StrictAccess {
 public:
  // Takes the stream over now, before anything of it is read, so that the
  // strict stream's lines and columns count from the file's start whatever
  // the check reads first; the stream itself is left as it was.
  static void TakeOverAtStart(StrictStream& strict) { strict.Begin(); }
};

}  // namespace realcheck
