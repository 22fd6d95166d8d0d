#include "framework/integer_reading.h"

#include <charconv>

namespace realcheck {

bool ParseInteger(std::string_view token, std::int64_t& value) {
  // from_chars takes a minus but no plus, and would take the minus of "+-1":
  // a plus is dropped here and must be followed by a digit.
  if (!token.empty() && token.front() == '+') {
    token.remove_prefix(1);
    if (token.empty() || token.front() < '0' || token.front() > '9') return false;
  }
  const char* const end = token.data() + token.size();
  std::int64_t parsed = 0;
  const std::from_chars_result result = std::from_chars(token.data(), end, parsed);
  if (result.ec != std::errc() || result.ptr != end) return false;
  value = parsed;
  return true;
}

}  // namespace realcheck
