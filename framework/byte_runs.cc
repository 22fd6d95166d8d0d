#include "framework/byte_runs.h"

#include <bit>
#include <cstdint>
#include <cstring>

#include "platform/blank_scan.h"

namespace realcheck {

namespace {

std::size_t CountLeadingInSet(const CharSet& set, const unsigned char* bytes, std::size_t size) {
  std::size_t count = 0;
  while (count < size && set.Contains(bytes[count])) ++count;
  return count;
}

// The bytes of a token, with or without byte 26: every byte above blank.
constexpr CharSet WithoutEndMarker(CharSet set) {
  set.Remove(EndMarker);
  return set;
}
constexpr CharSet kTokenRun = WithoutEndMarker(Blanks.Complement());
constexpr CharSet kWhitespaceTokenRun = WithoutEndMarker(Whitespace.Complement());
constexpr CharSet kWhitespaceTokenDataRun = Whitespace.Complement();

bool IsTokenRun(const CharSet& set) {
  return set == kTokenRun || set == kWhitespaceTokenRun || set == kWhitespaceTokenDataRun;
}

// Eight bytes at a time: a byte below 33 sets its top bit in
// (word - 0x21...21) & ~word & 0x80...80, and the lowest such bit is the
// first such byte, since a borrow only moves to higher bytes (bytes from 128
// up are above blank, and ~word clears their bit). In memory order that is
// the lowest byte only on a little-endian machine; elsewhere the bytes are
// tested one by one.
constexpr std::uint64_t kEveryTokenByte = 0x0101010101010101;
constexpr std::uint64_t kAboveBlankBytes = kEveryTokenByte * (kBlank + 1);
constexpr std::uint64_t kTokenTopBits = kEveryTokenByte * 0x80;
constexpr std::size_t kTokenWordBytes = sizeof(std::uint64_t);
constexpr int kTokenBitsPerByte = 8;

// The index of the first byte of the word at `bytes` that is at or below
// blank, or kTokenWordBytes.
std::size_t FirstLowByte(const unsigned char* bytes) {
  std::uint64_t word = 0;
  std::memcpy(&word, bytes, kTokenWordBytes);
  const std::uint64_t low = (word - kAboveBlankBytes) & ~word & kTokenTopBits;
  return low == 0 ? kTokenWordBytes : static_cast<std::size_t>(std::countr_zero(low)) / kTokenBitsPerByte;
}

}  // namespace

std::size_t CountLeadingTokenBytes(const CharSet& low_members, const unsigned char* bytes, std::size_t size) {
  std::size_t count = 0;
  for (;;) {
    if constexpr (std::endian::native == std::endian::little) {
      while (size - count >= kTokenWordBytes) {
        const std::size_t first = FirstLowByte(bytes + count);
        count += first;
        if (first < kTokenWordBytes) break;
      }
    }
    if (count == size || (bytes[count] <= kBlank && !low_members.Contains(bytes[count]))) return count;
    ++count;  // a byte at or below blank that belongs, or one the words left to the byte test
  }
}

std::size_t CountLeadingInRun(const CharSet& set, const unsigned char* bytes, std::size_t size) {
  if (IsTokenRun(set)) return CountLeadingTokenBytes(set, bytes, size);
  if (set == Blanks) return CountLeadingBlankBytes(bytes, size);
  if (set == Whitespace) return CountLeadingWhitespaceBytes(bytes, size);
  return CountLeadingInSet(set, bytes, size);
}

}  // namespace realcheck
