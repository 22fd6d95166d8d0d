#pragma once

#include <cstddef>
#include <string_view>

// UTF-8, the text of the command line and of the console, decoded and
// encoded alike by the framework and by every platform layer. Plain C++ and
// constexpr, so system texts are converted with it at compile time.

namespace realcheck {

inline constexpr char32_t kNoCharacter = 0xFFFFFFFF;
inline constexpr char32_t kLastCodePoint = 0x10FFFF;
// The most bytes one character takes.
inline constexpr std::size_t kMaxUtf8SequenceLength = 4;

// Decodes one UTF-8 sequence at the start of `text` (not empty). Returns the
// character and sets `length` to the bytes it takes, or returns kNoCharacter
// with `length` 1 when the first byte does not start a valid, complete and
// shortest sequence. Surrogate code points are accepted: a name on the
// Windows command line keeps an unpaired UTF-16 unit as one.
constexpr char32_t DecodeUtf8(std::string_view text, std::size_t& length) {
  length = 1;
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(0);
  if (lead < 0x80) return lead;
  std::size_t count;
  char32_t character;
  char32_t smallest;
  if (lead >= 0xC2 && lead <= 0xDF) {
    count = 2, character = lead & 0x1Fu, smallest = 0x80;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    count = 3, character = lead & 0x0Fu, smallest = 0x800;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    count = 4, character = lead & 0x07u, smallest = 0x10000;
  } else {
    return kNoCharacter;
  }
  if (text.size() < count) return kNoCharacter;
  for (std::size_t i = 1; i < count; ++i) {
    if ((byte(i) & 0xC0u) != 0x80u) return kNoCharacter;
    character = (character << 6) | (byte(i) & 0x3Fu);
  }
  if (character < smallest || character > kLastCodePoint) return kNoCharacter;
  length = count;
  return character;
}

// Writes the UTF-8 bytes of `character` (at most kLastCodePoint) to `out`
// and returns their number, at most kMaxUtf8SequenceLength.
constexpr std::size_t EncodeUtf8(char32_t character, char* out) {
  if (character < 0x80) {
    out[0] = static_cast<char>(character);
    return 1;
  }
  if (character < 0x800) {
    out[0] = static_cast<char>(0xC0 | (character >> 6));
    out[1] = static_cast<char>(0x80 | (character & 0x3F));
    return 2;
  }
  if (character < 0x10000) {
    out[0] = static_cast<char>(0xE0 | (character >> 12));
    out[1] = static_cast<char>(0x80 | ((character >> 6) & 0x3F));
    out[2] = static_cast<char>(0x80 | (character & 0x3F));
    return 3;
  }
  out[0] = static_cast<char>(0xF0 | (character >> 18));
  out[1] = static_cast<char>(0x80 | ((character >> 12) & 0x3F));
  out[2] = static_cast<char>(0x80 | ((character >> 6) & 0x3F));
  out[3] = static_cast<char>(0x80 | (character & 0x3F));
  return 4;
}

}  // namespace realcheck
