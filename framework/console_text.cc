#include "framework/console_text.h"

#include <cstddef>

#include "framework/cp866.h"
#include "platform/utf8.h"
#include "realcheck/char_set.h"

namespace realcheck {

namespace {

// Every glyph lies in the Basic Multilingual Plane: at most three UTF-8 bytes.
constexpr std::size_t kMaxUtf8Length = 3;
constexpr std::size_t kChunkCharacters = 256;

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
      used += EncodeUtf8(ConsoleCharacterOf(static_cast<unsigned char>(cp866[taken])), utf8 + used);
    }
    ConsoleWrite(std::string_view(utf8, used));
    cp866.remove_prefix(taken);
  }
}

}  // namespace realcheck
