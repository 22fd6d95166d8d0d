#pragma once

#include <cstdint>
#include <string_view>

namespace realcheck {

// Reads the whole token as a signed 64-bit integer: an optional sign and at
// least one decimal digit, nothing else. Leading zeros are allowed. False, with
// `value` untouched, for any other token and for a value outside the signed
// 64-bit range.
bool ParseInteger(std::string_view token, std::int64_t& value);

}  // namespace realcheck
