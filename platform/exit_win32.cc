#include "platform/exit.h"

#include <windows.h>

namespace realcheck {

// The report has been written without buffering, so nothing is left to flush.
// The exit code is the status byte, as a judge on any platform reads it.
void EndProcess(unsigned char status) { ::ExitProcess(status); }

}  // namespace realcheck
