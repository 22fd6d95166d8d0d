#include "realcheck/check_text.h"

#include <cstddef>

#include "framework/cp866.h"

namespace realcheck {

ShortText CheckText(std::u8string_view utf8) {
  return NameToCp866(std::string_view(reinterpret_cast<const char*>(utf8.data()), utf8.size()));
}

ShortText DecimalText(std::int64_t value) {
  constexpr std::size_t kMostDigits = 19;  // of a 64-bit magnitude
  char digits[kMostDigits + 1];
  std::size_t count = 0;
  std::uint64_t magnitude = value < 0 ? 0u - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
  do {
    digits[count++] = static_cast<char>('0' + magnitude % 10);
    magnitude /= 10;
  } while (magnitude != 0);
  ShortText text;
  if (value < 0) text.AppendByte('-');
  while (count > 0) text.AppendByte(static_cast<unsigned char>(digits[--count]));
  return text;
}

}  // namespace realcheck
