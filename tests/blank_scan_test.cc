// The platform's blank scan against the plain definition of a blank: every
// byte value at every position around the scans' block sizes, over every
// kind of blank before it.

#include "platform/blank_scan.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <vector>

#include "framework/char_set.h"
#include "platform/blank_scan_portable.h"

namespace {

// Longer than two of the largest blocks and the odd bytes after them.
constexpr std::size_t kLength = 2 * blank_scan::kPortableBlock + 77;

std::size_t Reference(const std::vector<unsigned char>& bytes, std::size_t size) {
  std::size_t count = 0;
  while (count < size && Blanks.Contains(bytes[count])) ++count;
  return count;
}

TEST(BlankScan, EveryByteAtEveryPositionStopsTheScanExactlyWhenItIsNoBlank) {
  const unsigned char blank_kinds[] = {kBlank, kTab, kLineFeed, kCarriageReturn};
  for (unsigned char filler : blank_kinds) {
    std::vector<unsigned char> bytes(kLength);
    for (std::size_t i = 0; i < kLength; ++i) bytes[i] = i % 7 == 3 ? filler : blank_kinds[i % 4];
    for (std::size_t position = 0; position < kLength; ++position) {
      const unsigned char kept = bytes[position];
      for (int value = 0; value < 256; ++value) {
        bytes[position] = static_cast<unsigned char>(value);
        const std::size_t expected = Reference(bytes, kLength);
        ASSERT_EQ(CountLeadingBlankBytes(bytes.data(), kLength), expected) << position << " " << value;
        ASSERT_EQ(blank_scan::CountLeadingBlankBytesPortable(bytes.data(), kLength), expected)
            << position << " " << value;
      }
      bytes[position] = kept;
    }
  }
}

TEST(BlankScan, StopsAtTheSizeGiven) {
  std::vector<unsigned char> bytes(kLength, kBlank);
  bytes.push_back('x');
  for (std::size_t size : {std::size_t{0}, std::size_t{1}, std::size_t{31}, std::size_t{128}, std::size_t{255},
                           std::size_t{256}, std::size_t{257}, kLength}) {
    EXPECT_EQ(CountLeadingBlankBytes(bytes.data(), size), size);
    EXPECT_EQ(blank_scan::CountLeadingBlankBytesPortable(bytes.data(), size), size);
  }
}

}  // namespace
