#include "framework/cp866.h"

namespace realcheck {

namespace {

constexpr unsigned char kUnknownCharacter = '?';

// A line end in a name would start a new line of the result file or move
// the console's cursor, so it is shown like a character CP866 lacks.
bool IsLineEnd(char32_t character) { return character == '\r' || character == '\n'; }

}  // namespace

ShortText NameToCp866(std::string_view utf8) {
  ShortText name;
  while (!utf8.empty() && !name.Full()) {
    std::size_t length = 0;
    const char32_t character = DecodeUtf8(utf8, length);
    if (character == kNoCharacter) {
      name.AppendByte(static_cast<unsigned char>(utf8[0]));
    } else {
      const int cp866 = IsLineEnd(character) ? -1 : Cp866ByteOf(character);
      name.AppendByte(cp866 < 0 ? kUnknownCharacter : static_cast<unsigned char>(cp866));
    }
    utf8.remove_prefix(length);
  }
  return name;
}

}  // namespace realcheck
