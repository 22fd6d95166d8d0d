#pragma once

namespace realcheck {

// Ends the process at once with the given status byte.
[[noreturn]] void EndProcess(unsigned char status);

}  // namespace realcheck
