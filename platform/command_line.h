#pragma once

namespace realcheck {

// The program's command line as the platform delivers it. Arguments are
// NUL-terminated UTF-8 byte strings (on POSIX exactly the bytes of argv), and
// files are opened by these bytes whole.

// Records the command line; called once by the program's entry before anything else.
void CaptureCommandLine(int argc, char** argv);

// The number of arguments, not counting the program itself.
int ArgumentCount();

// Argument `index`, 0 being the program's own path, 1 to ArgumentCount() the rest.
const char* Argument(int index);

}  // namespace realcheck
