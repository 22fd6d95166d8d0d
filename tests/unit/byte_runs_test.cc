// The count of a token's leading bytes, eight at a time where the machine
// allows, against the plain definition: every byte value at every position
// around the words, over tokens of every length, with and without the bytes
// at or below blank that a set lets in.

#include "framework/byte_runs.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <vector>

#include "realcheck/char_set.h"

using namespace realcheck;

namespace {

std::size_t PlainCount(const CharSet& low_members, const std::vector<unsigned char>& bytes, std::size_t size) {
  std::size_t count = 0;
  while (count < size && (bytes[count] > kBlank || low_members.Contains(bytes[count]))) ++count;
  return count;
}

TEST(ByteRuns, TokenBytesStopAtTheFirstLowByteOutsideTheSet) {
  // A token's bytes (no blank, no byte 26), and the format's with byte 26.
  CharSet token = Blanks.Complement();
  token.Remove(EndMarker);
  const CharSet sets[] = {token, Whitespace.Complement()};
  for (const CharSet& set : sets) {
    for (std::size_t size = 0; size <= 40; ++size) {
      std::vector<unsigned char> bytes(size + 8, 'x');
      for (std::size_t position = 0; position < size; ++position) {
        for (int value = 0; value < 256; ++value) {
          bytes[position] = static_cast<unsigned char>(value);
          ASSERT_EQ(CountLeadingTokenBytes(set, bytes.data(), size), PlainCount(set, bytes, size))
              << size << " " << position << " " << value;
        }
        bytes[position] = position % 2 == 0 ? 0xFF : 0x80;  // high bytes belong too
      }
    }
  }
}

TEST(ByteRuns, EveryRunCountsAsItsSetSays) {
  const std::vector<unsigned char> bytes = {'a', 0x1A, 'b', '\v', '\f', ' ', '\t', '\n', '\r', 0xA0, 0, 'c'};
  CharSet token = Blanks.Complement();
  token.Remove(EndMarker);
  CharSet whitespace_token = Whitespace.Complement();
  whitespace_token.Remove(EndMarker);
  const CharSet sets[] = {token, whitespace_token, Whitespace.Complement(), Blanks, Whitespace, CharSet{'a', 0x1A}};
  for (const CharSet& set : sets) {
    for (std::size_t start = 0; start < bytes.size(); ++start) {
      std::size_t expected = 0;
      while (start + expected < bytes.size() && set.Contains(bytes[start + expected])) ++expected;
      EXPECT_EQ(CountLeadingInRun(set, bytes.data() + start, bytes.size() - start), expected) << start;
    }
  }
}

}  // namespace
