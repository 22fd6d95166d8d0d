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

  // Every byte value this set does not hold: the bytes of a token, from the
  // blanks that separate tokens.
  constexpr CharSet Complement() const {
    CharSet complement;
    for (int i = 0; i < kWords; ++i) complement.words_[i] = ~words_[i];
    return complement;
  }

  friend constexpr bool operator==(const CharSet&, const CharSet&) = default;

 private:
  static constexpr int kWords = 4;
  std::uint64_t words_[kWords] = {};
};

inline constexpr unsigned char kTab = 9;
inline constexpr unsigned char kLineFeed = 10;
inline constexpr unsigned char kVerticalTab = 11;
inline constexpr unsigned char kFormFeed = 12;
inline constexpr unsigned char kCarriageReturn = 13;
inline constexpr unsigned char kBlank = 32;

// Tab, line feed, carriage return and blank. Every other byte, form feed and
// vertical tab included, is a token character.
inline constexpr CharSet Blanks = {kTab, kLineFeed, kCarriageReturn, kBlank};

// Blank, form feed, line feed, carriage return, tab and vertical tab: the
// white space of the problem package format (and of C's isspace), which
// separates the tokens of its default output validator.
inline constexpr CharSet Whitespace = {kTab, kLineFeed, kVerticalTab, kFormFeed, kCarriageReturn, kBlank};

// A stream's lookahead once its data has ended; a byte 26 in a file ends its data.
inline constexpr unsigned char EndMarker = 26;

}  // namespace realcheck
