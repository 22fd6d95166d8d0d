#pragma once

#include <windows.h>

#include <string>

#include "tests/support/run_program.h"

// The Windows side of RunProgram, for tests of the Windows layer.

// `argument` quoted for a command line, so that the C runtime's rules (and the
// checker's) split it back into exactly this argument.
std::wstring QuoteArgument(const std::wstring& argument);

// Starts `program` with `command_line` exactly as given, standard output
// captured, and standard error captured too unless `error_handle` is given
// (an inheritable handle the program gets as its standard error). Standard
// input reads the file `input_name`.
ProgramResult RunProgramWithCommandLine(const std::string& program, const std::wstring& command_line,
                                        HANDLE error_handle, const std::wstring& input_name = L"NUL");
