#include "platform/command_line.h"
#include "realcheck/startup.h"

namespace realcheck {

void StartChecker(int argc, char** argv) {
  CaptureCommandLine(argc, argv);
  InitializeChecker();
}

}  // namespace realcheck
