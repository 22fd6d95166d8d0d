#include "tests/support/test_files.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <stdexcept>
#include <vector>

TempDir::TempDir() {
  std::random_device seed;
  std::mt19937_64 random(seed());
  const std::filesystem::path base = std::filesystem::temp_directory_path();
  for (int attempt = 0; attempt < 100; ++attempt) {
    const std::filesystem::path candidate = base / ("checker_test_" + std::to_string(random()));
    if (std::filesystem::create_directory(candidate)) {
      root_ = candidate.generic_string();
      return;
    }
  }
  throw std::runtime_error("cannot create a temporary directory");
}

TempDir::~TempDir() {
  std::error_code ignored;
  std::filesystem::remove_all(root_, ignored);
}

std::string TempDir::Path(std::string_view name) const { return root_ + "/" + std::string(name); }

std::string TempDir::Write(std::string_view name, std::string_view bytes) const {
  std::string path = Path(name);
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!file) throw std::runtime_error("cannot write " + path);
  return path;
}

std::string TempDir::Read(std::string_view name, bool* exists) const {
  std::ifstream file(Path(name), std::ios::binary);
  if (exists != nullptr) *exists = static_cast<bool>(file);
  if (!file) return {};
  return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

namespace {

// Typed from the published chart of code page 866. The upper half is the
// code page's standard mapping, the one `iconv -f CP866` uses (a test in
// cp866_test.cc compares the two where iconv is installed): А to п, shades and
// box drawing, р to я, then Ё ё Є є Ї ї Ў ў ° ∙ · √ № ¤ ■ and the no-break
// space. The control bytes and 0x7F have no characters in that mapping; the
// chart shows them as the PC's screen glyphs (the same as code page 437's),
// and NUL as the symbol for NUL.
constexpr std::string_view kControlGlyphs = "␀☺☻♥♦♣♠•◘○◙♂♀♪♫☼►◄↕‼¶§▬↨↑↓→←∟↔▲▼";
constexpr std::string_view kDeleteGlyph = "⌂";
constexpr std::string_view kUpperHalfGlyphs =
    "АБВГДЕЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯабвгдежзийклмноп"
    "░▒▓│┤╡╢╖╕╣║╗╝╜╛┐└┴┬├─┼╞╟╚╔╩╦╠═╬╧╨╤╥╙╘╒╓╫╪┘┌█▄▌▐▀"
    "рстуфхцчшщъыьэюяЁёЄєЇїЎў°∙·√№¤■\u00A0";

// Splits UTF-8 text into its characters: a character starts at every byte
// that is not a continuation byte (10xxxxxx).
std::vector<std::string_view> CharactersOf(std::string_view utf8) {
  std::vector<std::string_view> characters;
  std::size_t start = 0;
  for (std::size_t i = 1; i <= utf8.size(); ++i) {
    if (i == utf8.size() || (static_cast<unsigned char>(utf8[i]) & 0xC0) != 0x80) {
      characters.push_back(utf8.substr(start, i - start));
      start = i;
    }
  }
  return characters;
}

const std::vector<std::string_view>& GlyphTable() {
  static const std::vector<std::string_view> table = [] {
    static const std::string ascii = [] {
      std::string bytes;
      for (int byte = 0x20; byte < 0x7F; ++byte) bytes.push_back(static_cast<char>(byte));
      return bytes;
    }();
    std::vector<std::string_view> glyphs = CharactersOf(kControlGlyphs);
    for (std::size_t i = 0; i < ascii.size(); ++i) glyphs.push_back(std::string_view(ascii).substr(i, 1));
    glyphs.push_back(kDeleteGlyph);
    for (std::string_view glyph : CharactersOf(kUpperHalfGlyphs)) glyphs.push_back(glyph);
    if (glyphs.size() != 256) throw std::logic_error("the tests' CP866 table needs 256 glyphs");
    return glyphs;
  }();
  return table;
}

// The byte whose glyph starts `text`, searched among bytes first to 255, and
// the glyph's length in `length`; -1 when there is none.
int ByteOfGlyphAt(std::string_view text, int first, std::size_t& length) {
  for (int byte = first; byte < 256; ++byte) {
    const std::string_view glyph = GlyphTable()[static_cast<std::size_t>(byte)];
    if (text.substr(0, glyph.size()) == glyph) {
      length = glyph.size();
      return byte;
    }
  }
  return -1;
}

}  // namespace

std::string_view Cp866Glyph(unsigned char byte) { return GlyphTable()[byte]; }

std::string Cp866Of(std::string_view utf8) {
  std::string bytes;
  while (!utf8.empty()) {
    std::size_t length = 1;
    const int byte = static_cast<unsigned char>(utf8[0]) < 0x80 ? static_cast<unsigned char>(utf8[0])
                                                                 : ByteOfGlyphAt(utf8, 0x80, length);
    if (byte < 0) throw std::runtime_error("not a CP866 text");
    bytes.push_back(static_cast<char>(byte));
    utf8.remove_prefix(length);
  }
  return bytes;
}

std::string Cp866OfScreenText(std::string_view utf8) {
  std::string bytes;
  while (!utf8.empty()) {
    std::size_t length = 1;
    const int byte = utf8[0] == '\r' || utf8[0] == '\n' ? utf8[0] : ByteOfGlyphAt(utf8, 0, length);
    if (byte < 0) {
      throw std::runtime_error("the console got a character that is no screen glyph, starting with byte " +
                               std::to_string(static_cast<unsigned char>(utf8[0])));
    }
    bytes.push_back(static_cast<char>(byte));
    utf8.remove_prefix(length);
  }
  return bytes;
}

std::string Substitute(std::string text, std::string_view placeholder, std::string_view value) {
  for (std::string::size_type at = 0; (at = text.find(placeholder, at)) != std::string::npos; at += value.size()) {
    text.replace(at, placeholder.size(), value);
  }
  return text;
}
