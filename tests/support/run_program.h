#pragma once

#include <string>
#include <vector>

struct ProgramResult {
  int exit_status = -1;  // -1 when the program did not exit normally
  std::string standard_output;
  std::string error_output;
};

// Runs `program` with `arguments`, the first of which is the program's
// argument 0 (the name it sees itself started under). Standard output and
// standard error are captured through files, so neither is a terminal.
ProgramResult RunProgram(const std::string& program, const std::vector<std::string>& arguments);

// As RunProgram, with standard input read from the file `input` (a FIFO too
// on POSIX) in place of the null device.
ProgramResult RunProgramWithInput(const std::string& program, const std::vector<std::string>& arguments,
                                  const std::string& input);

// Replaces the calling process with `program`, as RunProgram starts it; returns
// only when that fails. POSIX only.
void ExecuteProgram(const std::string& program, const std::vector<std::string>& arguments);
