#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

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

  constexpr ShortText& Append(std::string_view text) {
    for (char c : text) Put(static_cast<unsigned char>(c), false);
    return *this;
  }

  // Appends `text` with the marks of its bytes.
  constexpr ShortText& Append(const ShortText& text) {
    for (std::size_t i = 0; i < text.length_; ++i) Put(text[i], text.IsQuoted(i));
    return *this;
  }

  constexpr ShortText& AppendByte(unsigned char byte) { return Put(byte, false); }

  // Bytes quoted from a file (see the class comment).
  constexpr ShortText& AppendQuoted(std::string_view bytes) {
    for (char c : bytes) Put(static_cast<unsigned char>(c), true);
    return *this;
  }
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
