/*
 * Bridges the constexpr UTF-8 decoder to the plain integer types of the Windows layer, and splits
 * code points past the 16-bit range into surrogate pairs.
 */
#include "platform/wide_text_win32.h"

#include <string_view>

#include "platform/utf8.h"

namespace realcheck {

namespace {

constexpr std::uint32_t kFirstSupplementary = 0x10000;

}  // namespace

std::size_t DecodeUtf8Sequence(const unsigned char* text, std::size_t size, std::uint32_t& code_point) {
  std::size_t length = 0;
  const char32_t character = DecodeUtf8(std::string_view(reinterpret_cast<const char*>(text), size), length);
  code_point = character == kNoCharacter ? kReplacementCharacter : static_cast<std::uint32_t>(character);
  return length;
}

std::size_t EncodeUtf16(std::uint32_t code_point, wchar_t* units) {
  if (code_point < kFirstSupplementary) {
    units[0] = static_cast<wchar_t>(code_point);
    return 1;
  }
  // For U+1F600 the offset is 0xF600: its upper ten bits give 0xD83D, its lower ten 0xDE00.
  const std::uint32_t offset = code_point - kFirstSupplementary;
  units[0] = static_cast<wchar_t>(0xD800 + (offset >> 10));
  units[1] = static_cast<wchar_t>(0xDC00 + (offset & 0x3FF));
  return 2;
}

}  // namespace realcheck
