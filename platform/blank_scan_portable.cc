/*
 * Answers both counts with the portable scan for a buffer of any size, without asking the
 * processor for wider instructions.
 */
#include "platform/blank_scan.h"

#include "platform/blank_scan_portable.h"

namespace realcheck {

std::size_t CountLeadingBlankBytes(const unsigned char* bytes, std::size_t size) {
  return blank_scan::CountLeadingBlankBytesPortable(bytes, size);
}

std::size_t CountLeadingWhitespaceBytes(const unsigned char* bytes, std::size_t size) {
  return blank_scan::CountLeadingWhitespaceBytesPortable(bytes, size);
}

}  // namespace realcheck
