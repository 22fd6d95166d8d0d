#include "framework/message_text.h"

#include <string_view>

#include "framework/cp866.h"
#include "platform/utf8.h"
#include "realcheck/char_set.h"

namespace realcheck {

namespace {

constexpr char32_t kRefusedShown = U'?';

char32_t Shown(char32_t character, const MessageStyle& style) {
  return style.refused != nullptr && style.refused(character) ? kRefusedShown : character;
}

char32_t GlyphOf(unsigned char byte, const MessageStyle& style) {
  if (style.keep_line_ends && (byte == kCarriageReturn || byte == kLineFeed)) return byte;
  return Shown(kCp866Glyphs[byte], style);
}

// A character above ASCII that shows as itself: no C1 control, no surrogate,
// no mark that reorders the text around it (a message quotes a file inside a
// sentence) and no line or paragraph separator.
constexpr bool IsSafeToShow(char32_t character) {
  if (character < 0xA0) return false;
  if (character >= 0xD800 && character <= 0xDFFF) return false;
  if (character == 0x200E || character == 0x200F || character == 0x061C) return false;
  if (character >= 0x202A && character <= 0x202E) return false;
  if (character >= 0x2066 && character <= 0x2069) return false;
  return character != 0x2028 && character != 0x2029;
}

// True when `tail`, which holds no valid sequence at its start, is the start
// of one cut short: completed with continuation bytes, it would decode.
bool IsCutShort(std::string_view tail) {
  constexpr unsigned char kLowestContinuation = 0x80;
  constexpr unsigned char kHighestContinuation = 0xBF;
  for (const unsigned char padding : {kLowestContinuation, kHighestContinuation}) {
    char sequence[kMaxUtf8SequenceLength];
    std::size_t size = 0;
    for (; size < tail.size() && size < kMaxUtf8SequenceLength; ++size) sequence[size] = tail[size];
    for (std::size_t filled = size; filled < kMaxUtf8SequenceLength; ++filled) {
      sequence[filled] = static_cast<char>(padding);
      std::size_t length = 0;
      // The first success is the lead byte's whole sequence: shorter ones
      // fail to decode, and an ASCII lead would have decoded at once.
      if (DecodeUtf8(std::string_view(sequence, filled + 1), length) != kNoCharacter) return true;
    }
  }
  return false;
}

// The quoted run from `begin` on: its end, and whether it is shown as UTF-8.
// `cut` is where a character cut off by the text's limit starts (the run's
// end when none is).
struct QuotedRun {
  std::size_t end;
  std::size_t cut;
  bool readable;
};

QuotedRun ScanQuotedRun(const ShortText& text, std::size_t begin) {
  std::size_t end = begin;
  while (end < text.Length() && text.IsQuoted(end)) ++end;
  const std::string_view bytes = text.View().substr(begin, end - begin);
  std::size_t at = 0;
  while (at < bytes.size()) {
    std::size_t length = 0;
    const char32_t character = DecodeUtf8(bytes.substr(at), length);
    if (character == kNoCharacter) {
      // Only the text's own cut may end a character early, and only at its end.
      const bool cut_short = text.Full() && end == text.Length() && IsCutShort(bytes.substr(at));
      return QuotedRun{end, begin + at, cut_short};
    }
    if (character >= 0x80 && !IsSafeToShow(character)) return QuotedRun{end, end, false};
    at += length;
  }
  return QuotedRun{end, end, true};
}

}  // namespace

std::size_t MessageTextToUtf8(const ShortText& text, const MessageStyle& style, char* utf8) {
  std::size_t used = 0;
  std::size_t at = 0;
  while (at < text.Length()) {
    if (!text.IsQuoted(at)) {
      used += EncodeUtf8(GlyphOf(text[at++], style), utf8 + used);
      continue;
    }
    const QuotedRun run = ScanQuotedRun(text, at);
    if (run.readable) {
      while (at < run.cut) {
        std::size_t length = 0;
        const char32_t character = DecodeUtf8(text.View().substr(at, run.cut - at), length);
        used += EncodeUtf8(character < 0x80 ? GlyphOf(static_cast<unsigned char>(character), style)
                                            : Shown(character, style),
                           utf8 + used);
        at += length;
      }
    }
    while (at < run.end) used += EncodeUtf8(GlyphOf(text[at++], style), utf8 + used);
  }
  return used;
}

}  // namespace realcheck
