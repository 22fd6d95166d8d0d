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

// The white space of the problem package format: 9 to 13 and 32.
inline constexpr unsigned char kFirstWhitespaceControl = 9;
inline constexpr unsigned char kWhitespaceControls = 5;

constexpr bool IsWhitespaceByte(unsigned char byte) {
  return byte == 32 || static_cast<unsigned char>(byte - kFirstWhitespaceControl) < kWhitespaceControls;
}

// The scan for the bytes `in_block(byte)` holds (branch-free, for whole
// blocks) and `in_tail(byte)` holds (the same bytes, for the last few).
template <typename InBlock, typename InTail>
std::size_t CountLeadingPortable(const unsigned char* bytes, std::size_t size, InBlock in_block, InTail in_tail) {
  std::size_t count = 0;
  while (size - count >= kPortableBlock) {
    unsigned char all_in = kAllOnes;
    for (std::size_t i = 0; i < kPortableBlock; ++i) {
      all_in &= static_cast<unsigned char>(-static_cast<int>(in_block(bytes[count + i])));
    }
    if (all_in != kAllOnes) break;
    count += kPortableBlock;
  }
  while (count < size && in_tail(bytes[count])) ++count;
  return count;
}

inline std::size_t CountLeadingBlankBytesPortable(const unsigned char* bytes, std::size_t size) {
  return CountLeadingPortable(
      bytes, size,
      [](unsigned char byte) {
        return (byte == 32) | (static_cast<unsigned char>(byte | kTabOrReturnBit) == 13) | (byte == 10);
      },
      IsBlankByte);
}

inline std::size_t CountLeadingWhitespaceBytesPortable(const unsigned char* bytes, std::size_t size) {
  return CountLeadingPortable(
      bytes, size,
      [](unsigned char byte) {
        return (byte == 32) | (static_cast<unsigned char>(byte - kFirstWhitespaceControl) < kWhitespaceControls);
      },
      IsWhitespaceByte);
}

}  // namespace blank_scan

}  // namespace realcheck
