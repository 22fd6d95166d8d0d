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

}  // namespace realcheck
