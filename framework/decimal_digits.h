#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>

// The decimal digits every reader of numbers shares.

namespace realcheck {

inline constexpr int kDecimalBase = 10;

constexpr bool IsDecimalDigit(char c) { return c >= '0' && c <= '9'; }

// Digits eight at a time, in a 64-bit word loaded from memory. Only on a
// little-endian machine, where the first byte in memory is the word's lowest;
// elsewhere the readers take the digits one by one.
inline constexpr bool kDigitWordsInMemoryOrder = std::endian::native == std::endian::little;
inline constexpr std::size_t kDigitWordBytes = 8;

namespace digit_words {

inline constexpr int kBitsPerByte = 8;
inline constexpr std::uint64_t kEveryByte = 0x0101010101010101;
inline constexpr std::uint64_t kZeros = kEveryByte * '0';
inline constexpr std::uint64_t kLowSevenBits = kEveryByte * 0x7F;
inline constexpr std::uint64_t kTopBits = kEveryByte * 0x80;
// Added to a byte of 0 to 127, sets its top bit exactly when it is above 9.
inline constexpr std::uint64_t kAboveNine = kEveryByte * (0x80 - kDecimalBase);

}  // namespace digit_words

// The count of digit characters the word starts with (0 to 8). A byte is a
// digit when XOR with '0' leaves 0 to 9: its top bit clear and not above nine.
constexpr int LeadingDigitsInWord(std::uint64_t word) {
  const std::uint64_t offset = word ^ digit_words::kZeros;
  const std::uint64_t not_digits =
      (((offset & digit_words::kLowSevenBits) + digit_words::kAboveNine) | offset) & digit_words::kTopBits;
  return not_digits == 0 ? static_cast<int>(kDigitWordBytes)
                         : std::countr_zero(not_digits) / digit_words::kBitsPerByte;
}

// The number eight digit values (bytes of 0 to 9, the first the lowest)
// make, by pairs: each byte times 10 plus the next, each pair times 100 plus
// the next, each four times 10^4 plus the next.
constexpr std::uint64_t ValueOfDigitValues(std::uint64_t values) {
  values = (values * kDecimalBase + (values >> 8)) & 0x00FF00FF00FF00FF;
  values = (values * 100 + (values >> 16)) & 0x0000FFFF0000FFFF;
  return (values * 10000 + (values >> 32)) & 0xFFFFFFFF;
}

// The value of the word's first `count` digit characters (1 to 8): shifted to
// its top bytes with zeros before them. Bytes after the digits only borrow
// into higher bytes, which the shift drops.
constexpr std::uint64_t ValueOfLeadingDigits(std::uint64_t word, int count) {
  const int shift = digit_words::kBitsPerByte * (static_cast<int>(kDigitWordBytes) - count);
  return ValueOfDigitValues((word - digit_words::kZeros) << shift);
}

}  // namespace realcheck
