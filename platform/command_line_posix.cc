#include "platform/command_line.h"

namespace realcheck {

namespace {
int argument_count = 0;
char** arguments = nullptr;
char empty_argument[] = "";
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
