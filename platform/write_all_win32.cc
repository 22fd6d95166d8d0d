/*
 * Hands a buffer to WriteFile in pieces that fit its 32-bit count, until the whole is written or a
 * call fails or takes nothing.
 */
#include "platform/write_all_win32.h"

namespace realcheck {

namespace {

constexpr std::size_t kMaxTransfer = 0x7FFFFFFF;

}  // namespace

std::size_t WriteAll(HANDLE handle, const void* bytes, std::size_t size) {
  const auto* next = static_cast<const unsigned char*>(bytes);
  std::size_t written = 0;
  while (written < size) {
    const std::size_t left = size - written;
    const DWORD wanted = static_cast<DWORD>(left < kMaxTransfer ? left : kMaxTransfer);
    DWORD count = 0;
    if (!::WriteFile(handle, next + written, wanted, &count, nullptr) || count == 0) break;
    written += count;
  }
  return written;
}

}  // namespace realcheck
