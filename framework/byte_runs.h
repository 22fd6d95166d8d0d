#pragma once

#include <cstddef>

#include "realcheck/char_set.h"

namespace realcheck {

// Counts the bytes at the start of `bytes` that are in `set`: with the
// platform's scans for a run of blanks or of white space (a set without byte
// 26, which no scan counts), and a quick test for the bytes of a token,
// which are mostly above blank.
std::size_t CountLeadingInRun(const CharSet& set, const unsigned char* bytes, std::size_t size);

// Counts the leading bytes that are above blank or in `low_members`, whose
// members above blank are ignored: a token's bytes, where every byte above
// blank belongs to the token and only the few below or at it are tested.
std::size_t CountLeadingTokenBytes(const CharSet& low_members, const unsigned char* bytes, std::size_t size);

}  // namespace realcheck
