#include "framework/cp866.h"

namespace realcheck {

ShortText NameToCp866(std::string_view utf8) {
  ShortText name;
  while (!utf8.empty() && !name.Full()) {
    std::size_t length = 0;
    const char32_t character = DecodeUtf8(utf8, length);
    if (character == kNoCharacter) {
      name.AppendByte(static_cast<unsigned char>(utf8[0]));
    } else {
      const int cp866 = Cp866ByteOf(character);
      name.AppendByte(cp866 < 0 ? static_cast<unsigned char>('?') : static_cast<unsigned char>(cp866));
    }
    utf8.remove_prefix(length);
  }
  return name;
}

}  // namespace realcheck
