#pragma once

#include <cstdint>
#include <initializer_list>

namespace realcheck {

// A set over the 256 byte values.
class CharSet {
 public:
  constexpr CharSet() = default;
  constexpr CharSet(std::initializer_list<unsigned char> members) {
    for (unsigned char member : members) Insert(member);
  }

  constexpr bool Contains(unsigned char byte) const {
    return (words_[byte >> 6] >> (byte & 63)) & 1u;
  }
  constexpr void Insert(unsigned char byte) { words_[byte >> 6] |= std::uint64_t{1} << (byte & 63); }
  constexpr void Remove(unsigned char byte) { words_[byte >> 6] &= ~(std::uint64_t{1} << (byte & 63)); }

  friend constexpr bool operator==(const CharSet&, const CharSet&) = default;

 private:
  std::uint64_t words_[4] = {};
};

inline constexpr unsigned char kTab = 9;
inline constexpr unsigned char kLineFeed = 10;
inline constexpr unsigned char kCarriageReturn = 13;
inline constexpr unsigned char kBlank = 32;

// Tab, line feed, carriage return and blank. Every other byte, form feed and
// vertical tab included, is a token character.
inline constexpr CharSet Blanks = {kTab, kLineFeed, kCarriageReturn, kBlank};

// A stream's lookahead once its data has ended; a byte 26 in a file ends its data.
inline constexpr unsigned char EndMarker = 26;

}  // namespace realcheck
