// The UTF-8 messages' rendering of report texts: the system's CP866 bytes as
// their glyphs, a file's quoted bytes as UTF-8 where they are valid and safe
// to show, decided by each byte's mark and never by guessing from the bytes.

#include "framework/message_text.h"

#include <gtest/gtest.h>

#include <string>

#include "realcheck/check_text.h"

using namespace realcheck;

namespace {

std::string Rendered(const ShortText& text, const MessageStyle& style = MessageStyle{}) {
  char utf8[ShortText::kCapacity * kMaxMessageUtf8PerByte];
  return std::string(utf8, MessageTextToUtf8(text, style, utf8));
}

bool RefusesLatin1Signs(char32_t character) { return character >= 0x7F && character <= 0xBF; }

struct Case {
  const char* what;
  ShortText text;
  std::string judges;  // with line ends kept, nothing refused
  std::string one_line;  // line ends as glyphs, U+007F to U+00BF refused
};

const std::string kUtf8Da = "\xD0\xB4\xD0\xB0";  // "да" in UTF-8
const std::string kCp866Da = "\xA4\xA0";         // "да" in CP866
// "раА" in CP866 is E0 A0 80: also the UTF-8 of U+0800.
const std::string kCp866RaA = "\xE0\xA0\x80";

const Case kCases[] = {
    {"a system text is CP866 even where its bytes are valid UTF-8", ShortText(kCp866RaA), "раА", "раА"},
    {"the same bytes quoted from a file are the UTF-8 they are", QuotedText(kCp866RaA), "\xE0\xA0\x80",
     "\xE0\xA0\x80"},
    {"a quoted UTF-8 token", QuotedText(kUtf8Da), "да", "да"},
    {"UTF-8 bytes in a system text show as today", ShortText(kUtf8Da), "╨┤╨░", "╨┤╨░"},
    {"a quoted CP866 token is no UTF-8: glyphs", QuotedText(kCp866Da), "да", "да"},
    {"one invalid byte makes the whole run glyphs", QuotedText(kUtf8Da + "\xFF"), "╨┤╨░\xC2\xA0",
     "╨┤╨░?"},
    {"ASCII control bytes in a UTF-8 run stay glyphs", QuotedText("\xD0\xB4\x1B[\x01"), "д←[☺", "д←[☺"},
    {"a C1 control (CSI) is never shown as itself", QuotedText("\xC2\x9B" "31m"), "┬Ы31m", "┬Ы31m"},
    {"an encoded surrogate is no character to show", QuotedText("\xED\xA0\x80"), "эаА", "эаА"},
    {"a mark that reverses the text around it", QuotedText("\xE2\x80\xAE" "abc"), "тАоabc", "тАоabc"},
    {"a line separator", QuotedText("\xE2\x80\xA8"), "тАи", "тАи"},
    {"line ends: kept for the judges, glyphs on one line", QuotedText("a\r\nb"), "a\r\nb", "a♪◙b"},
    {"a character the one-line reader refuses", QuotedText("\xC2\xAB" "x" "\xC2\xBB"), "«x»", "?x?"},
    {"a refused glyph of a system byte", ShortText("\x14\xF8"), "¶°", "??"},
    {"system text around a quoted token",
     CheckText(u8"Вместо \"") + QuotedText(kUtf8Da) + CheckText(u8"\" ожидалось целое число"),
     "Вместо \"да\" ожидалось целое число", "Вместо \"да\" ожидалось целое число"},
    {"two quoted tokens joined directly are one run", QuotedText("\xD0") + QuotedText("\xB4"), "д", "д"},
    {"a token cut by the 255-byte limit inside a character keeps its tail as a glyph",
     ShortText(std::string(252, 'a')) + QuotedText("\xD0\xB4\xD0\xB0"), std::string(252, 'a') + "д╨",
     std::string(252, 'a') + "д╨"},
    {"a cut character whose start is no UTF-8 still makes the run glyphs",
     ShortText(std::string(252, 'a')) + QuotedText("\xFF\xD0\xB4\xD0"), std::string(252, 'a') + "\xC2\xA0╨┤",
     std::string(252, 'a') + "?╨┤"},
    {"a run that is not at the end may not stop inside a character", QuotedText("\xD0") + "x",
     "╨x", "╨x"},
    {"nor may one at the end of a text that was not cut", QuotedText("\xD0\xB4\xD0"), "╨┤╨", "╨┤╨"},
};

TEST(MessageText, QuotedRunsAreUtf8WhereValidAndEverythingElseItsGlyph) {
  constexpr MessageStyle kOneLine{false, RefusesLatin1Signs};
  for (const Case& c : kCases) {
    EXPECT_EQ(Rendered(c.text), c.judges) << c.what;
    EXPECT_EQ(Rendered(c.text, kOneLine), c.one_line) << c.what;
  }
}

// Every byte value, quoted alone or in a run of 255, fits the room a text is
// given and never yields a C0 or C1 control or a raw line end on one line.
TEST(MessageText, NoByteDrivesAReaderAndTheRoomSuffices) {
  constexpr MessageStyle kOneLine{false, nullptr};
  for (int first = 0; first < 256; ++first) {
    ShortText text;
    for (std::size_t i = 0; i < ShortText::kCapacity; ++i) {
      text.AppendQuotedByte(static_cast<unsigned char>((first + 37 * static_cast<int>(i)) % 256));
    }
    const std::string rendered = Rendered(text, kOneLine);
    EXPECT_LE(rendered.size(), ShortText::kCapacity * kMaxMessageUtf8PerByte);
    for (std::size_t i = 0; i < rendered.size(); ++i) {
      const auto byte = static_cast<unsigned char>(rendered[i]);
      EXPECT_FALSE(byte < 0x20 || byte == 0x7F) << first << " at " << i;
      if (byte == 0xC2 && i + 1 < rendered.size()) {
        EXPECT_FALSE(static_cast<unsigned char>(rendered[i + 1]) < 0xA0) << first << " at " << i;
      }
    }
  }
}

}  // namespace
