#include "framework/console_text.h"

#include <cstddef>

#include "realcheck/char_set.h"
#include "framework/cp866.h"

namespace realcheck {

namespace {

// Every glyph lies in the Basic Multilingual Plane: at most three UTF-8 bytes.
constexpr std::size_t kMaxUtf8Length = 3;
constexpr std::size_t kChunkCharacters = 256;

std::size_t AppendUtf8(char16_t character, char* out) {
  if (character < 0x80) {
    out[0] = static_cast<char>(character);
    return 1;
  }
  if (character < 0x800) {
    out[0] = static_cast<char>(0xC0 | (character >> 6));
    out[1] = static_cast<char>(0x80 | (character & 0x3F));
    return 2;
  }
  out[0] = static_cast<char>(0xE0 | (character >> 12));
  out[1] = static_cast<char>(0x80 | ((character >> 6) & 0x3F));
  out[2] = static_cast<char>(0x80 | (character & 0x3F));
  return 3;
}

char16_t ConsoleCharacterOf(unsigned char byte) {
  if (byte == kCarriageReturn || byte == kLineFeed) return byte;
  return kCp866Glyphs[byte];
}

}  // namespace

void ConsoleWriteCp866(std::string_view cp866) {
  char utf8[kChunkCharacters * kMaxUtf8Length];
  while (!cp866.empty()) {
    std::size_t used = 0;
    std::size_t taken = 0;
    for (; taken < cp866.size() && taken < kChunkCharacters; ++taken) {
      used += AppendUtf8(ConsoleCharacterOf(static_cast<unsigned char>(cp866[taken])), utf8 + used);
    }
    ConsoleWrite(std::string_view(utf8, used));
    cp866.remove_prefix(taken);
  }
}

}  // namespace realcheck
