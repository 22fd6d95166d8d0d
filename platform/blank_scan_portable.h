#pragma once

#include <cstddef>

namespace realcheck {

// The scan in plain C++, for every processor. Blocks are tested with a
// branch-free expression that compilers turn into vector code on their own:
// each byte yields an all-ones mask when it is a blank, and the block passes
// when the AND of all masks stays all ones. The block ends at the first byte
// that is not a blank, which the byte loop then finds.
namespace blank_scan {

inline constexpr std::size_t kPortableBlock = 256;
inline constexpr unsigned char kAllOnes = 0xFF;
// Bit 2 is the only one in which 9 and 13 differ, so (byte | 4) == 13 holds
// for exactly these two.
inline constexpr unsigned char kTabOrReturnBit = 4;

constexpr bool IsBlankByte(unsigned char byte) {
  return byte == 32 || byte == 9 || byte == 10 || byte == 13;
}

inline std::size_t CountLeadingBlankBytesPortable(const unsigned char* bytes, std::size_t size) {
  std::size_t count = 0;
  while (size - count >= kPortableBlock) {
    unsigned char all_blank = kAllOnes;
    for (std::size_t i = 0; i < kPortableBlock; ++i) {
      const unsigned char byte = bytes[count + i];
      const bool blank = (byte == 32) | (static_cast<unsigned char>(byte | kTabOrReturnBit) == 13) | (byte == 10);
      all_blank &= static_cast<unsigned char>(-static_cast<int>(blank));
    }
    if (all_blank != kAllOnes) break;
    count += kPortableBlock;
  }
  while (count < size && IsBlankByte(bytes[count])) ++count;
  return count;
}

}  // namespace blank_scan

}  // namespace realcheck
