#pragma once

#include <cstdint>
#include <string_view>

#include "realcheck/short_text.h"

// Texts of a check's own comments, in the code page of every text of the
// report (CP866), cut at 255 characters like every text.

namespace realcheck {

// A check's own text, written in the source as a UTF-8 literal (u8"..."):
// converted to CP866, a character the code page lacks, and CR and LF, shown
// as '?'.
ShortText CheckText(std::u8string_view utf8);

// `value` in decimal, a minus sign before a negative one.
ShortText DecimalText(std::int64_t value);

// Bytes quoted from a file for a comment, as a stream's tokens are: a message
// written in UTF-8 shows them as UTF-8 when they are valid UTF-8, and as CP866
// glyphs otherwise (realcheck/short_text.h).
ShortText QuotedText(std::string_view bytes);

}  // namespace realcheck
