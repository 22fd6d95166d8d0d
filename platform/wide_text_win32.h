#pragma once

#include <cstddef>
#include <cstdint>

namespace realcheck {

// UTF-8 to UTF-16 for the Windows layer, which gives the wide API the names
// and console text that the rest of the program holds as UTF-8.

inline constexpr std::uint32_t kReplacementCharacter = 0xFFFD;

// Decodes the sequence at the start of `text` (of `size` bytes, at least 1)
// into `code_point` and returns the bytes it takes. A byte that starts no
// complete sequence is taken alone as U+FFFD. Surrogate code points are
// accepted: the command line keeps an unpaired UTF-16 unit as one.
std::size_t DecodeUtf8Sequence(const unsigned char* text, std::size_t size, std::uint32_t& code_point);

// Writes the UTF-16 units of `code_point` to `units` (room for two) and
// returns their number.
std::size_t EncodeUtf16(std::uint32_t code_point, wchar_t* units);

}  // namespace realcheck
