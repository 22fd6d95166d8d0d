/*
 * Holds the CP866 conversions against bytes written out by hand: system texts, the glyph table
 * read both ways, file names and console output. The console case runs in a child process, because
 * what reaches standard error has to be captured.
 */
#include "framework/cp866.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <set>
#include <string>

#include "framework/console_text.h"
#include "framework/texts.h"
#include "tests/child_process.h"

using namespace realcheck;

namespace {

TEST(Cp866Test, SystemTextsAreCp866Bytes) {
  EXPECT_EQ(texts::kCheckerError.View(), "\x8E\x98\x88\x81\x8A\x80");  // ОШИБКА
  EXPECT_EQ(texts::kWrongAnswer.View(), "WA \x8D\xA5\xA2\xA5\xE0\xAD\xEB\xA9 \xAE\xE2\xA2\xA5\xE2");
  EXPECT_EQ(Cp866(u8"ЁёЎў№\u00A0").View(), "\xF0\xF1\xF6\xF7\xFC\xFF");
  EXPECT_EQ(texts::kLineEnd.View(), "\r\n");
}

TEST(Cp866Test, GlyphTableIsABijectionAboveAscii) {
  std::set<char16_t> seen;
  for (int byte = 0; byte < 256; ++byte) seen.insert(kCp866Glyphs[byte]);
  // 256 different glyphs mean that no two bytes share one, so the reverse lookup has a single
  // answer.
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
      {"tab\there", "tab\there"},
  };
  for (const Case& c : cases) EXPECT_EQ(NameToCp866(c.utf8).View(), c.cp866) << c.utf8;
  // A long name is cut: 300 letters come out as 255.
  EXPECT_EQ(NameToCp866(std::string(300, 'n')).Length(), 255u);
}

TEST(Cp866Test, ConsoleShowsControlBytesAsGlyphs) {
  const ChildResult child = RunInChild([] {
    // The length 14 is given because the text begins with a zero byte, at which a C string would
    // end.
    ConsoleWriteCp866(std::string_view("\x00\x01\x07\x09\x1B[2J\x7F\r\n\x80\xFF\xB0", 14));
    _exit(0);
  });
  EXPECT_EQ(child.exit_status, 0);
  // The expected text is UTF-8; of the control bytes only CR and LF come through as they are.
  EXPECT_EQ(child.error_output, "\u2400\u263A\u2022\u25CB\u2190[2J\u2302\r\n\u0410\u00A0\u2591");
  EXPECT_EQ(child.standard_output, "");
}

}  // namespace
