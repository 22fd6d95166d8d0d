/*
 * Conversions into ShortText, the form messages are joined in: UTF-8 literals, 64-bit integers and
 * raw bytes.
 */
#include "realcheck/check_text.h"

#include <charconv>
#include <cstddef>
#include <string_view>

#include "framework/cp866.h"

namespace realcheck {

ShortText CheckText(std::u8string_view utf8) {
  return NameToCp866(std::string_view(reinterpret_cast<const char*>(utf8.data()), utf8.size()));
}

ShortText DecimalText(std::int64_t value) {
  constexpr std::size_t kMostCharacters = 20;  // a sign and the 19 digits of a 64-bit magnitude
  char text[kMostCharacters];
  // The longest value, -9223372036854775808, fills all 20 characters, so the conversion always
  // fits. to_chars writes no terminating zero; the length comes from end.ptr.
  const std::to_chars_result end = std::to_chars(text, text + kMostCharacters, value);
  return ShortText(std::string_view(text, static_cast<std::size_t>(end.ptr - text)));
}

ShortText QuotedText(std::string_view bytes) { return ShortText().AppendQuoted(bytes); }

}  // namespace realcheck
