#pragma once

#include <windows.h>

#include <cstddef>

// The one loop that writes everything on Windows, for the redirected console
// and the files.

namespace realcheck {

// Writes all `size` bytes, continuing short writes (WriteFile takes a 32-bit
// count). Returns the number of bytes written, fewer than `size` when a write
// failed.
std::size_t WriteAll(HANDLE handle, const void* bytes, std::size_t size);

}  // namespace realcheck
