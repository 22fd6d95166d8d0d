#include "platform/command_line.h"

namespace realcheck {

namespace {
int argument_count = 0;
char** arguments = nullptr;
// A pointer, not an array of one byte: where the framework's own code
// compares an argument with a text in the same translation unit (the
// single-header form), GCC would warn that the array cannot equal it.
const char* const empty_argument = "";
}  // namespace

void CaptureCommandLine(int argc, char** argv) {
  argument_count = argc > 0 ? argc - 1 : 0;
  arguments = argv;
}

int ArgumentCount() { return argument_count; }

const char* Argument(int index) {
  if (arguments == nullptr || index < 0 || index > argument_count || arguments[index] == nullptr) {
    return empty_argument;
  }
  return arguments[index];
}

}  // namespace realcheck
