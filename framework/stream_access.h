#pragma once

#include <cstddef>
#include <cstdint>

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
  // A strict stream (realcheck/strict_stream.h) reads the stream's own
  // buffer and file: the bytes the stream has not taken yet are
  // buffer[start] to buffer[end - 1], its lookahead first; `ended` when the
  // file has no more bytes to read (also for a stream not open).
  struct UnreadBytes {
    unsigned char* buffer = nullptr;
    std::size_t capacity = 0;
    std::size_t start = 0;
    std::size_t end = 0;
    bool ended = false;
    std::intptr_t file = -1;
  };
  static UnreadBytes Unread(CheckStream& stream) {
    if (!stream.is_open_) return UnreadBytes{stream.buffer_, CheckStream::kBufferSize, stream.end_, stream.end_, true,
                                             stream.file_};
    // A first byte still to come (standard input) is read first, so that the
    // buffer holds what the read brought.
    const bool at_end = stream.AtEnd();
    UnreadBytes unread{stream.buffer_, CheckStream::kBufferSize, stream.end_, stream.end_, false, stream.file_};
    if (!at_end) {
      unread.start = stream.next_ - 1;  // the lookahead came from there
    } else if (stream.next_ < stream.end_) {
      unread.start = stream.next_;  // a byte 26 ended the data there
    } else {
      unread.ended = true;  // the file's end
    }
    return unread;
  }

  // The state the stream's own reading changes, to tell whether it read in
  // between two strict operations.
  struct Mark {
    unsigned char current = 0;
    std::size_t next = 0;
    std::size_t end = 0;
    friend bool operator==(const Mark&, const Mark&) = default;
  };
  static Mark MarkOf(const CheckStream& stream) { return Mark{stream.current_, stream.next_, stream.end_}; }

  // Leaves the stream to read on from buffer[next] (up to buffer[end - 1],
  // then from its file) after a blank, or at its end when nothing is left.
  static void ReadOnFrom(CheckStream& stream, std::size_t next, std::size_t end, bool ended) {
    stream.next_ = next;
    stream.end_ = end;
    stream.SetAtEnd(ended && next == end);
  }
};

}  // namespace realcheck
