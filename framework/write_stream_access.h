#pragma once

#include "realcheck/write_stream.h"

// What the framework's reports do with the streams a check writes, and what
// reading from the submission does first.

namespace realcheck {

class WriteStreamAccess {
 public:
  static bool IsOpen(const WriteStream& stream) { return stream.state_ == WriteStream::State::kOpen; }
  // Sends what waits, when anything does.
  static void SendPending(WriteStream& stream) {
    if (stream.size_ > 0) stream.Send(false);
  }
  // Sends the rest and closes the target, once; a failure ends the run with
  // the stream's checker error, and with `reader_may_be_gone` a submission
  // that has stopped reading is no fault.
  static void Close(WriteStream& stream, bool reader_may_be_gone) { stream.Close(reader_may_be_gone); }
  // Drops what waits and closes the target, once, whatever comes of it.
  static void Discard(WriteStream& stream) { stream.Discard(); }
};

// Before every read of the submission's output: what InteractionStream holds
// goes to the submission, which may be waiting for it.
inline void SendInteractionBeforeReading() { WriteStreamAccess::SendPending(InteractionStream); }

// At an accepted verdict, before the rest of the submission's output is
// read to its end: sends what is left and closes the submission's input, so
// that a submission that reads to the end of its input ends too. A
// submission that has stopped reading by then has done all it was to do.
inline void EndInteraction() {
  if (WriteStreamAccess::IsOpen(InteractionStream)) WriteStreamAccess::Close(InteractionStream, true);
}

}  // namespace realcheck
