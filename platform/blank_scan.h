#pragma once

#include <cstddef>

namespace realcheck {

// Counts the bytes at the start of `bytes` that are tab (9), line feed (10),
// carriage return (13) or blank (32). Skipping the blanks after an answer may
// cover a whole huge output file, so this is the one loop whose speed shows:
// where the processor has wider vector instructions than its baseline, they
// are chosen at run time.
std::size_t CountLeadingBlankBytes(const unsigned char* bytes, std::size_t size);

// The same for the problem package format's white space: tab (9), line feed
// (10), vertical tab (11), form feed (12), carriage return (13) and blank
// (32), which may fill a huge output file as well.
std::size_t CountLeadingWhitespaceBytes(const unsigned char* bytes, std::size_t size);

// Buffers shorter than this are scanned by the portable loop on every
// processor: there the wide instructions would save less than asking the
// processor for them costs.
inline constexpr std::size_t kBlankScanWideFrom = 16 * 1024;

}  // namespace realcheck
