#pragma once

// Ends the process at once with the given status byte.
[[noreturn]] void ExitProcess(unsigned char status);
