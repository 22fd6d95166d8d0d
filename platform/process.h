#pragma once

namespace realcheck {

// Makes the process safe to run wherever a judge starts it; called once,
// before any file is opened.
//
// - Standard input, output and error that were closed at the start are
//   opened on the null device, so that no file of the checker can take their
//   place and be written by a report or read under another name.
// - A report written to a pipe whose reader has gone, or to a file past the
//   size limit, fails as a write and does not end the process.
void PrepareProcess();

// True when standard input was closed when the process started (and so now
// reads from the null device, put there by PrepareProcess): then there is
// nothing to read, which is not the same as an empty file.
bool StandardInputWasClosed();

}  // namespace realcheck
