#pragma once

#include <cstddef>
#include <string_view>

#include "realcheck/short_text.h"

namespace realcheck {

// Code page 866: every text of the checker is held and written in it. The
// system's own texts are written in the source as UTF-8 and converted at
// compile time; names from the command line are converted at run time.

// The Unicode character each CP866 byte shows on a PC screen: the control
// bytes as their graphic glyphs (0x00 as the symbol for NUL), so that no byte
// written through this table can drive a terminal.
inline constexpr char16_t kCp866Glyphs[256] = {
    // 0x00 to 0x1F: the glyphs of the control bytes.
    0x2400, 0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022,
    0x25D8, 0x25CB, 0x25D9, 0x2642, 0x2640, 0x266A, 0x266B, 0x263C,
    0x25BA, 0x25C4, 0x2195, 0x203C, 0x00B6, 0x00A7, 0x25AC, 0x21A8,
    0x2191, 0x2193, 0x2192, 0x2190, 0x221F, 0x2194, 0x25B2, 0x25BC,
    // 0x20 to 0x7E: ASCII; 0x7F: the house glyph.
    0x20, 0x21, 0x22, 0x23, 0x24, 0x25, 0x26, 0x27, 0x28, 0x29, 0x2A, 0x2B, 0x2C, 0x2D, 0x2E, 0x2F,
    0x30, 0x31, 0x32, 0x33, 0x34, 0x35, 0x36, 0x37, 0x38, 0x39, 0x3A, 0x3B, 0x3C, 0x3D, 0x3E, 0x3F,
    0x40, 0x41, 0x42, 0x43, 0x44, 0x45, 0x46, 0x47, 0x48, 0x49, 0x4A, 0x4B, 0x4C, 0x4D, 0x4E, 0x4F,
    0x50, 0x51, 0x52, 0x53, 0x54, 0x55, 0x56, 0x57, 0x58, 0x59, 0x5A, 0x5B, 0x5C, 0x5D, 0x5E, 0x5F,
    0x60, 0x61, 0x62, 0x63, 0x64, 0x65, 0x66, 0x67, 0x68, 0x69, 0x6A, 0x6B, 0x6C, 0x6D, 0x6E, 0x6F,
    0x70, 0x71, 0x72, 0x73, 0x74, 0x75, 0x76, 0x77, 0x78, 0x79, 0x7A, 0x7B, 0x7C, 0x7D, 0x7E, 0x2302,
    // 0x80 to 0xAF: А to Я, а to п.
    0x0410, 0x0411, 0x0412, 0x0413, 0x0414, 0x0415, 0x0416, 0x0417,
    0x0418, 0x0419, 0x041A, 0x041B, 0x041C, 0x041D, 0x041E, 0x041F,
    0x0420, 0x0421, 0x0422, 0x0423, 0x0424, 0x0425, 0x0426, 0x0427,
    0x0428, 0x0429, 0x042A, 0x042B, 0x042C, 0x042D, 0x042E, 0x042F,
    0x0430, 0x0431, 0x0432, 0x0433, 0x0434, 0x0435, 0x0436, 0x0437,
    0x0438, 0x0439, 0x043A, 0x043B, 0x043C, 0x043D, 0x043E, 0x043F,
    // 0xB0 to 0xDF: shades and box drawing.
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556,
    0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510,
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F,
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567,
    0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B,
    0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,
    // 0xE0 to 0xEF: р to я.
    0x0440, 0x0441, 0x0442, 0x0443, 0x0444, 0x0445, 0x0446, 0x0447,
    0x0448, 0x0449, 0x044A, 0x044B, 0x044C, 0x044D, 0x044E, 0x044F,
    // 0xF0 to 0xFF: Ё ё Є є Ї ї Ў ў ° ∙ · √ № ¤ ■ and the no-break space.
    0x0401, 0x0451, 0x0404, 0x0454, 0x0407, 0x0457, 0x040E, 0x045E,
    0x00B0, 0x2219, 0x00B7, 0x221A, 0x2116, 0x00A4, 0x25A0, 0x00A0,
};

inline constexpr char32_t kNoCharacter = 0xFFFFFFFF;
inline constexpr unsigned char kFirstNonAscii = 0x80;

// The CP866 byte of a Unicode character, or -1 when the code page lacks it.
// Below 0x80 a character is its own byte, control characters included.
constexpr int Cp866ByteOf(char32_t character) {
  if (character < kFirstNonAscii) return static_cast<int>(character);
  for (int byte = kFirstNonAscii; byte < 256; ++byte) {
    if (kCp866Glyphs[byte] == character) return byte;
  }
  return -1;
}

// Decodes one UTF-8 sequence at the start of `text`. Returns the character and
// sets `length` to the bytes it takes, or returns kNoCharacter with `length` 1
// when the first byte does not start a valid sequence.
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
  if (character < smallest || character > 0x10FFFF) return kNoCharacter;
  length = count;
  return character;
}

// A system text converted to CP866 at compile time.
template <std::size_t N>
struct Cp866Text {
  char bytes[N] = {};
  std::size_t size = 0;
  constexpr std::string_view View() const { return {bytes, size}; }
  constexpr operator std::string_view() const { return View(); }  // NOLINT: used as a text
};

// Never defined and not constexpr: reaching a call to one of these while a
// system text is converted at compile time fails the build, and the name
// says why.
void MalformedUtf8InSystemText();
void SystemTextHoldsACharacterCp866Lacks();

// Converts a UTF-8 literal to CP866; a character the code page lacks, or a
// malformed literal, fails the build.
template <std::size_t N>
consteval Cp866Text<N> Cp866(const char8_t (&utf8)[N]) {
  Cp866Text<N> result;
  std::string_view rest;
  char text[N] = {};
  for (std::size_t i = 0; i + 1 < N; ++i) text[i] = static_cast<char>(utf8[i]);
  rest = std::string_view(text, N - 1);
  while (!rest.empty()) {
    std::size_t length = 0;
    const char32_t character = DecodeUtf8(rest, length);
    if (character == kNoCharacter) MalformedUtf8InSystemText();
    const int cp866 = Cp866ByteOf(character);
    if (cp866 < 0) SystemTextHoldsACharacterCp866Lacks();
    result.bytes[result.size++] = static_cast<char>(cp866);
    rest.remove_prefix(length);
  }
  return result;
}

// Converts a name from the command line to CP866, cut at 255 characters: a
// character CP866 lacks becomes '?', and a byte that is not valid UTF-8 is kept
// as it is.
ShortText NameToCp866(std::string_view utf8);

}  // namespace realcheck
