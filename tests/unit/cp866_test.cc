#include "framework/cp866.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>

#include "framework/console_text.h"
#include "framework/texts.h"
#include "tests/support/child_process.h"
#include "tests/support/test_files.h"

using namespace realcheck;

namespace {

// The bytes first to last, in order.
std::string ByteRange(int first, int last) {
  std::string bytes;
  for (int byte = first; byte <= last; ++byte) bytes.push_back(static_cast<char>(byte));
  return bytes;
}

// The tests' table (test_files.cc) against the system's converter, so that the
// glyphs the suites expect rest on the published mapping and not on a copy of
// the product's.
TEST(Cp866Test, TheTestsTableOfTheUpperHalfIsTheCodePagesPublishedMapping) {
  if (std::system("command -v iconv >/dev/null 2>&1") != 0) GTEST_SKIP() << "iconv is not installed";
  TempDir dir;
  const std::string upper_half = dir.Write("upper", ByteRange(0x80, 0xFF));
  FILE* converted = ::popen(("iconv -f CP866 -t UTF-8 '" + upper_half + "'").c_str(), "r");
  ASSERT_NE(converted, nullptr);
  std::string utf8;
  char chunk[512];
  for (std::size_t count; (count = std::fread(chunk, 1, sizeof chunk, converted)) > 0;) utf8.append(chunk, count);
  ASSERT_EQ(::pclose(converted), 0);
  std::string expected;
  for (int byte = 0x80; byte <= 0xFF; ++byte) expected += Cp866Glyph(static_cast<unsigned char>(byte));
  EXPECT_EQ(utf8, expected);
}

TEST(Cp866Test, SystemTextsAreCp866Bytes) {
  EXPECT_EQ(texts::kCheckerError.View(), "\x8E\x98\x88\x81\x8A\x80");  // ОШИБКА
  EXPECT_EQ(texts::kWrongAnswer.View(), "WA \x8D\xA5\xA2\xA5\xE0\xAD\xEB\xA9 \xAE\xE2\xA2\xA5\xE2");
  EXPECT_EQ(Cp866(u8"ЁёЎў№\u00A0").View(), "\xF0\xF1\xF6\xF7\xFC\xFF");
  EXPECT_EQ(texts::kLineEnd.View(), "\r\n");
}

TEST(Cp866Test, GlyphTableIsABijectionAboveAscii) {
  std::set<char16_t> seen;
  for (int byte = 0; byte < 256; ++byte) seen.insert(kCp866Glyphs[byte]);
  EXPECT_EQ(seen.size(), 256u);
  for (int byte = 0x80; byte < 256; ++byte) EXPECT_EQ(Cp866ByteOf(kCp866Glyphs[byte]), byte);
  EXPECT_EQ(Cp866ByteOf(U'€'), -1);
}

TEST(Cp866Test, NamesConvertLikeSystemTexts) {
  struct Case {
    std::string utf8;
    std::string cp866;
  } cases[] = {
      {"answer.txt", "answer.txt"},
      {"\xD0\x9E\xD1\x82\xD0\xB2\xD0\xB5\xD1\x82.txt", "\x8E\xE2\xA2\xA5\xE2.txt"},  // Ответ.txt
      {"\xE2\x82\xAC.txt", "?.txt"},                                                 // € is not in CP866
      {"\xF0\x9F\x98\x80", "?"},                                                     // nor is an emoji
      {"a\xFF\xC3z", "a\xFF\xC3z"},       // bytes that are not UTF-8 stay as they are
      {"\xC0\xAF", "\xC0\xAF"},           // an overlong form is not UTF-8
      {"\xE2\x82", "\xE2\x82"},           // nor is a cut sequence
      {"\xD0\xD0\x90", "\xD0\x80"},       // nor a lead byte where a continuation belongs
      {"tab\there", "tab\there"},
      {"АБВГДЕЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯ", ByteRange(0x80, 0x9F)},
      {"абвгдежзийклмноп", ByteRange(0xA0, 0xAF)},
      {"рстуфхцчшщъыьэюя", ByteRange(0xE0, 0xEF)},
      {"ЁёЄєЇїЎў°∙·√№¤■\u00A0", ByteRange(0xF0, 0xFF)},
      {"░▒▓│┤╡╢╖╕╣║╗╝╜╛┐└┴┬├─┼╞╟╚╔╩╦╠═╬╧╨╤╥╙╘╒╓╫╪┘┌█▄▌▐▀", ByteRange(0xB0, 0xDF)},
      {"\u0080.txt", "?.txt"},  // U+0080 is a C1 control, not in CP866
      {"\uFFFD", "?"},          // the highest 3-byte lead, 0xEF
      {"\U0010FFFF", "?"},      // the highest character, lead 0xF4
      {"\xF5\x80\x80\x80", "\xF5\x80\x80\x80"},  // 0xF5 leads nothing
      {"\x1A", "\x1A"},         // control characters are their own bytes
  };
  for (const Case& c : cases) EXPECT_EQ(NameToCp866(c.utf8).View(), c.cp866) << c.utf8;
  EXPECT_EQ(NameToCp866(std::string(300, 'n')).Length(), 255u);
}

// The decoder takes only the bytes of its view: a sequence the view cuts is
// no character even when the bytes after the view would complete it.
TEST(Utf8Test, ASequenceCutByTheEndOfTheViewIsNoCharacter) {
  const char bytes[] = "\xD0\x90\xE2\x82\xAC\xF0\x9F\x98\x80";
  struct Case {
    std::size_t offset;
    std::size_t size;
  } cases[] = {{0, 1}, {2, 1}, {2, 2}, {5, 1}, {5, 2}, {5, 3}};
  for (const Case& c : cases) {
    std::size_t length = 0;
    EXPECT_EQ(DecodeUtf8(std::string_view(bytes + c.offset, c.size), length), kNoCharacter)
        << c.offset << "+" << c.size;
    EXPECT_EQ(length, 1u) << c.offset << "+" << c.size;
  }
}

// Every length of the encoder at both ends of its range, as published UTF-8 bytes.
TEST(Utf8Test, EncodesEachLengthAtBothEnds) {
  struct Case {
    char32_t character;
    std::string utf8;
  } cases[] = {
      {0x00, std::string(1, '\0')}, {0x7F, "\x7F"},
      {0x80, "\xC2\x80"},          {0x7FF, "\xDF\xBF"},
      {0x800, "\xE0\xA0\x80"},     {0xFFFF, "\xEF\xBF\xBF"},
      {0x10000, "\xF0\x90\x80\x80"}, {0x10FFFF, "\xF4\x8F\xBF\xBF"},
  };
  for (const Case& c : cases) {
    char out[kMaxUtf8SequenceLength] = {};
    const std::size_t length = EncodeUtf8(c.character, out);
    EXPECT_EQ(std::string(out, length), c.utf8) << static_cast<unsigned long>(c.character);
  }
}

TEST(Cp866Test, ConsoleShowsEveryControlByteAsItsGlyphAndTheUpperHalfAsLetters) {
  // Every byte below 0x20 and 0x7F; CR and LF stay line ends.
  const std::string controls = ByteRange(0x00, 0x1F) + "\x7F";
  const std::string upper_half = ByteRange(0x80, 0xFF);
  const ChildResult child = RunInChild([&] {
    ConsoleWriteCp866(controls);
    ConsoleWriteCp866(upper_half);
    _exit(0);
  });
  std::string expected = "␀☺☻♥♦♣♠•◘○\n♂♀\r♫☼►◄↕‼¶§▬↨↑↓→←∟↔▲▼⌂";
  for (const char byte : upper_half) expected += Cp866Glyph(static_cast<unsigned char>(byte));
  EXPECT_EQ(child.exit_status, 0);
  EXPECT_EQ(child.error_output, expected);
  EXPECT_NE(expected.find("АБВГДЕЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯабвгдежзийклмноп"), std::string::npos);
  EXPECT_NE(expected.find("рстуфхцчшщъыьэюяЁё"), std::string::npos);
}

TEST(Cp866Test, ConsoleShowsControlBytesAsGlyphs) {
  const ChildResult child = RunInChild([] {
    ConsoleWriteCp866(std::string_view("\x00\x01\x07\x09\x1B[2J\x7F\r\n\x80\xFF\xB0", 14));
    _exit(0);
  });
  EXPECT_EQ(child.exit_status, 0);
  EXPECT_EQ(child.error_output, "\u2400\u263A\u2022\u25CB\u2190[2J\u2302\r\n\u0410\u00A0\u2591");
  EXPECT_EQ(child.standard_output, "");
}

}  // namespace
