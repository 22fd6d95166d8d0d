#pragma once

#include <cstddef>

// Counts the bytes at the start of `bytes` that are tab (9), line feed (10),
// carriage return (13) or blank (32). Skipping the blanks after an answer may
// cover a whole huge output file, so this is the one loop whose speed shows:
// where the processor has wider vector instructions than its baseline, they
// are chosen at run time.
std::size_t CountLeadingBlankBytes(const unsigned char* bytes, std::size_t size);
