#include "framework/byte_runs.h"

#include "platform/blank_scan.h"

namespace realcheck {

namespace {

std::size_t CountLeadingInSet(const CharSet& set, const unsigned char* bytes, std::size_t size) {
  std::size_t count = 0;
  while (count < size && set.Contains(bytes[count])) ++count;
  return count;
}

// The bytes of a token, with or without byte 26: every byte above blank.
constexpr CharSet WithoutEndMarker(CharSet set) {
  set.Remove(EndMarker);
  return set;
}
constexpr CharSet kTokenRun = WithoutEndMarker(Blanks.Complement());
constexpr CharSet kWhitespaceTokenRun = WithoutEndMarker(Whitespace.Complement());
constexpr CharSet kWhitespaceTokenDataRun = Whitespace.Complement();

bool IsTokenRun(const CharSet& set) {
  return set == kTokenRun || set == kWhitespaceTokenRun || set == kWhitespaceTokenDataRun;
}

}  // namespace

std::size_t CountLeadingInRun(const CharSet& set, const unsigned char* bytes, std::size_t size) {
  if (IsTokenRun(set)) {
    std::size_t count = 0;
    while (count < size && (bytes[count] > kBlank || set.Contains(bytes[count]))) ++count;
    return count;
  }
  if (set == Blanks) return CountLeadingBlankBytes(bytes, size);
  if (set == Whitespace) return CountLeadingWhitespaceBytes(bytes, size);
  return CountLeadingInSet(set, bytes, size);
}

}  // namespace realcheck
