#pragma once

#include <cstddef>
#include <cstring>
#include <string_view>
#include <type_traits>

namespace realcheck {

// A text of at most 255 single-byte characters in fixed storage. Every join is
// cut at 255 characters: what does not fit is dropped, never an error.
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

  constexpr void Clear() { length_ = 0; }

  constexpr ShortText& Append(std::string_view text) {
    const std::size_t count = text.size() < kCapacity - length_ ? text.size() : kCapacity - length_;
    if (std::is_constant_evaluated()) {
      for (std::size_t i = 0; i < count; ++i) bytes_[length_ + i] = text[i];
    } else {
      CopyBytes(bytes_ + length_, text.data(), count);
    }
    length_ += count;
    return *this;
  }

  constexpr ShortText& AppendByte(unsigned char byte) {
    if (!Full()) bytes_[length_++] = static_cast<char>(byte);
    return *this;
  }

  // Removes the first `count` characters.
  constexpr void DropFront(std::size_t count) {
    if (count >= length_) {
      length_ = 0;
      return;
    }
    for (std::size_t i = count; i < length_; ++i) bytes_[i - count] = bytes_[i];
    length_ = length_ - count;
  }

  friend constexpr bool operator==(const ShortText& a, const ShortText& b) {
    return a.View() == b.View();
  }

 private:
  // A short copy in words of fixed sizes, which compilers make moves of
  // registers: a copy of a few dozen bytes per token is on the fast paths,
  // where a call of a library's byte loop would cost more than the copy.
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

  std::size_t length_ = 0;
  char bytes_[kCapacity] = {};
};

// Joins two texts, cut at 255 characters.
constexpr ShortText operator+(ShortText left, std::string_view right) {
  left.Append(right);
  return left;
}

constexpr ShortText operator+(ShortText left, const ShortText& right) {
  left.Append(right.View());
  return left;
}

}  // namespace realcheck
