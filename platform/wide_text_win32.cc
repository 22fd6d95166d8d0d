#include "platform/wide_text_win32.h"

namespace realcheck {

namespace {

constexpr std::uint32_t kFirstSupplementary = 0x10000;
constexpr std::uint32_t kLastCodePoint = 0x10FFFF;

bool IsContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

}  // namespace

std::size_t DecodeUtf8Sequence(const unsigned char* text, std::size_t size, std::uint32_t& code_point) {
  const unsigned char lead = text[0];
  std::size_t length = 0;
  std::uint32_t smallest = 0;
  if (lead < 0x80) {
    code_point = lead;
    return 1;
  } else if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2, code_point = lead & 0x1Fu, smallest = 0x80;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3, code_point = lead & 0x0Fu, smallest = 0x800;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4, code_point = lead & 0x07u, smallest = kFirstSupplementary;
  } else {
    code_point = kReplacementCharacter;
    return 1;
  }
  if (size < length) {
    code_point = kReplacementCharacter;
    return 1;
  }
  for (std::size_t i = 1; i < length; ++i) {
    if (!IsContinuation(text[i])) {
      code_point = kReplacementCharacter;
      return 1;
    }
    code_point = (code_point << 6) | (text[i] & 0x3Fu);
  }
  if (code_point < smallest || code_point > kLastCodePoint) {
    code_point = kReplacementCharacter;
    return 1;
  }
  return length;
}

std::size_t EncodeUtf16(std::uint32_t code_point, wchar_t* units) {
  if (code_point < kFirstSupplementary) {
    units[0] = static_cast<wchar_t>(code_point);
    return 1;
  }
  const std::uint32_t offset = code_point - kFirstSupplementary;
  units[0] = static_cast<wchar_t>(0xD800 + (offset >> 10));
  units[1] = static_cast<wchar_t>(0xDC00 + (offset & 0x3FF));
  return 2;
}

}  // namespace realcheck
