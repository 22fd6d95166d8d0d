#pragma once

#include <cstddef>

#include "realcheck/short_text.h"

// Texts of the report as UTF-8 messages for people reading them elsewhere:
// the judges' messages of the output validator and CMS's lines. The system's
// own texts are CP866; the bytes a stream quoted from a file
// (ShortText::IsQuoted) are shown as UTF-8 where they are valid UTF-8, since
// a contestant's or a jury's file is most often written in it. Each byte's
// mark, never a guess from the bytes, decides: CP866 letters can form valid
// UTF-8 by accident ("раА" is the bytes of U+0800).

namespace realcheck {

// How a message shows what is not plain text.
struct MessageStyle {
  // CR and LF stay line ends (a file of several lines); otherwise they show
  // as their glyphs, like every other control byte.
  bool keep_line_ends = true;
  // A character the message's reader refuses, shown as '?'; none when null.
  bool (*refused)(char32_t character) = nullptr;
};

// The most UTF-8 bytes one byte of a text becomes: every glyph lies in the
// Basic Multilingual Plane, and valid UTF-8 is written as it is.
inline constexpr std::size_t kMaxMessageUtf8PerByte = 3;

// Writes `text` as UTF-8 to `utf8`, which has room for
// kMaxMessageUtf8PerByte bytes per byte of the text, and returns the number
// written. A run of quoted bytes is written as the characters it encodes when
// the whole run is valid UTF-8 of characters that are safe to show (no
// control character beyond those of ASCII, which show as their glyphs, no
// surrogate, nothing that reorders or breaks the text); a run cut off by the
// text's 255-byte limit in the middle of a character keeps that tail as
// glyphs. Every other byte is its CP866 glyph (control bytes as the PC shows
// them), as the console shows it.
std::size_t MessageTextToUtf8(const ShortText& text, const MessageStyle& style, char* utf8);

}  // namespace realcheck
