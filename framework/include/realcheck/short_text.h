#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <type_traits>

namespace realcheck {

// A text of at most 255 single-byte characters in fixed storage. Every join is
// cut at 255 characters: what does not fit is dropped, never an error.
//
// Each byte also knows whether it was quoted from a file (a token a stream
// read, or QuotedText): such bytes are of an encoding nobody knows, where the
// rest is the code page of every system text (CP866). A message written in
// UTF-8 shows a run of quoted bytes that is valid UTF-8 as what it says, and
// every other byte as its CP866 glyph; the bytes themselves, and so the result
// file, are the same either way. Joins keep the marks.
class ShortText {
 public:
  static constexpr std::size_t kCapacity = 255;

  constexpr ShortText() = default;
  constexpr ShortText(std::string_view text) { Append(text); }  // NOLINT: texts convert freely

  constexpr std::size_t Length() const { return length_; }
  constexpr bool Empty() const { return length_ == 0; }
  constexpr bool Full() const { return length_ == kCapacity; }
  constexpr std::string_view View() const { return {bytes_, length_}; }
  constexpr unsigned char operator[](std::size_t index) const {
    return static_cast<unsigned char>(bytes_[index]);
  }

  // Whether the byte at `index` was quoted from a file.
  constexpr bool IsQuoted(std::size_t index) const { return (quoted_[index / 64] >> (index % 64) & 1u) != 0; }

  constexpr void Clear() { length_ = 0; }

  constexpr ShortText& Append(std::string_view text) { return AppendMarked(text, false); }

  // Appends `text` with the marks of its bytes.
  constexpr ShortText& Append(const ShortText& text) {
    for (std::size_t i = 0; i < text.length_; ++i) Put(text[i], text.IsQuoted(i));
    return *this;
  }

  constexpr ShortText& AppendByte(unsigned char byte) { return Put(byte, false); }

  // Bytes quoted from a file (see the class comment).
  constexpr ShortText& AppendQuoted(std::string_view bytes) { return AppendMarked(bytes, true); }
  constexpr ShortText& AppendQuotedByte(unsigned char byte) { return Put(byte, true); }

  // Removes the first `count` characters.
  constexpr void DropFront(std::size_t count) {
    if (count >= length_) {
      length_ = 0;
      return;
    }
    for (std::size_t i = count; i < length_; ++i) {
      bytes_[i - count] = bytes_[i];
      Mark(i - count, IsQuoted(i));
    }
    length_ = length_ - count;
  }

  friend constexpr bool operator==(const ShortText& a, const ShortText& b) {
    return a.View() == b.View();
  }

 private:
  static constexpr std::size_t kMarkWords = (kCapacity + 63) / 64;
  static constexpr std::size_t kMarkBits = 64;

  // The bytes that fit, all with the same mark: copied and marked in words
  // outside constant evaluation, since a copy of a few dozen bytes per token
  // is on the fast paths of reading.
  constexpr ShortText& AppendMarked(std::string_view text, bool quoted) {
    if (std::is_constant_evaluated()) {
      for (char c : text) Put(static_cast<unsigned char>(c), quoted);
      return *this;
    }
    const std::size_t count = text.size() < kCapacity - length_ ? text.size() : kCapacity - length_;
    CopyBytes(bytes_ + length_, text.data(), count);
    MarkRange(length_, count, quoted);
    length_ += count;
    return *this;
  }

  // A short copy in words of fixed sizes, which compilers make moves of
  // registers: a call of a library's byte loop would cost more than the copy.
  static void CopyBytes(char* to, const char* from, std::size_t count) {
    constexpr std::size_t kWord = 8;
    std::size_t i = 0;
    for (; count - i >= kWord; i += kWord) std::memcpy(to + i, from + i, kWord);
    if (count - i >= kWord / 2) {
      std::memcpy(to + i, from + i, kWord / 2);
      i += kWord / 2;
    }
    if (count - i >= kWord / 4) {
      std::memcpy(to + i, from + i, kWord / 4);
      i += kWord / 4;
    }
    if (count - i > 0) to[i] = from[i];
  }

  // Marks the bytes from `first` on, `count` of them, a word of marks at a time.
  void MarkRange(std::size_t first, std::size_t count, bool quoted) {
    for (std::size_t at = first; at < first + count;) {
      const std::size_t word = at / kMarkBits;
      const std::size_t low = at % kMarkBits;
      const std::size_t bits = first + count - at < kMarkBits - low ? first + count - at : kMarkBits - low;
      const std::uint64_t mask = (bits == kMarkBits ? ~std::uint64_t{0} : ((std::uint64_t{1} << bits) - 1)) << low;
      quoted_[word] = quoted ? quoted_[word] | mask : quoted_[word] & ~mask;
      at += bits;
    }
  }

  constexpr ShortText& Put(unsigned char byte, bool quoted) {
    if (Full()) return *this;
    Mark(length_, quoted);
    bytes_[length_++] = static_cast<char>(byte);
    return *this;
  }

  constexpr void Mark(std::size_t index, bool quoted) {
    const std::uint64_t bit = std::uint64_t{1} << (index % 64);
    quoted_[index / 64] = quoted ? quoted_[index / 64] | bit : quoted_[index / 64] & ~bit;
  }

  std::size_t length_ = 0;
  char bytes_[kCapacity] = {};
  std::uint64_t quoted_[kMarkWords] = {};
};

// Joins two texts, cut at 255 characters.
constexpr ShortText operator+(ShortText left, std::string_view right) {
  left.Append(right);
  return left;
}

constexpr ShortText operator+(ShortText left, const ShortText& right) {
  left.Append(right);
  return left;
}

}  // namespace realcheck
