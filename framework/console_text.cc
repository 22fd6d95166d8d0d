/*
 * Turns CP866 text into UTF-8 through the glyph table and sends it to the console in chunks.
 * ShowConsoleReport sets each colour before writing the text it applies to. The tone for a checker
 * error falls between the description and the comment.
 */
#include "framework/console_text.h"

#include <cstddef>

#include "framework/cp866.h"
#include "framework/texts.h"
#include "platform/tone.h"
#include "platform/utf8.h"
#include "realcheck/char_set.h"

namespace realcheck {

namespace {

constexpr std::size_t kChunkCharacters = 256;
constexpr unsigned kToneFrequencyHz = 100;
constexpr unsigned kToneMilliseconds = 30;

char16_t ConsoleCharacterOf(unsigned char byte) {
  // Taken through the table, a line feed would come out as the glyph 0x25D9 and end no line.
  if (byte == kCarriageReturn || byte == kLineFeed) return byte;
  return kCp866Glyphs[byte];
}

void ShowConsoleComment(const ShortText& comment) {
  const ShortText line = ShortText(" ") + comment + " " + texts::kLineEnd;
  ConsoleSetColor(kColorLightGrey);
  ConsoleWriteCp866(line.View());
}

}  // namespace

std::size_t ConsoleTextToUtf8(std::string_view cp866, char* utf8) {
  std::size_t used = 0;
  for (char byte : cp866) used += EncodeUtf8(ConsoleCharacterOf(static_cast<unsigned char>(byte)), utf8 + used);
  return used;
}

void ConsoleWriteCp866(std::string_view cp866) {
  // CP866 has one byte per character, so a cut after 256 bytes never splits one. At worst a chunk
  // fills 256 * 3 = 768 bytes.
  char utf8[kChunkCharacters * kMaxConsoleUtf8Length];
  while (!cp866.empty()) {
    const std::string_view chunk = cp866.substr(0, kChunkCharacters);
    ConsoleWrite(std::string_view(utf8, ConsoleTextToUtf8(chunk, utf8)));
    cp866.remove_prefix(chunk.size());
  }
}

void ShowConsoleReport(const DecidedReport& report) {
  ConsoleSetColor(report.color);
  ConsoleWriteCp866(report.description.View());
  if (report.code == VerdictCheckerError) SoundTone(kToneFrequencyHz, kToneMilliseconds);
  ShowConsoleComment(report.comment);
}

}  // namespace realcheck
