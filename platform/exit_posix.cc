#include "platform/exit.h"

#include <unistd.h>

namespace realcheck {

// _exit: the report has been written with unbuffered writes, and nothing else
// may run after the verdict (no static destructors closing streams).
void EndProcess(unsigned char status) { _exit(status); }

}  // namespace realcheck
