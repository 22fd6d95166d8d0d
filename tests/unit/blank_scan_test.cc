// The platform's blank scan against the plain definition of a blank: every
// byte value at every position around the scans' block sizes, over every
// kind of blank before it, in buffers long enough for the wide scan.

#include "platform/blank_scan.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <vector>

#include "platform/blank_scan_portable.h"
#include "realcheck/char_set.h"

using namespace realcheck;

namespace {

// Past the size where the wide scan starts, by two of the largest blocks and
// some odd bytes.
constexpr std::size_t kLength = kBlankScanWideFrom + 2 * blank_scan::kPortableBlock + 77;
// Positions tested at the start and at the end of the buffer.
constexpr std::size_t kEdge = 3 * blank_scan::kPortableBlock;
const unsigned char kBlankKinds[] = {kBlank, kTab, kLineFeed, kCarriageReturn};

// Blanks of every kind, with `filler` at every seventh byte.
std::vector<unsigned char> BlankBuffer(unsigned char filler) {
  std::vector<unsigned char> bytes(kLength);
  for (std::size_t i = 0; i < kLength; ++i) bytes[i] = i % 7 == 3 ? filler : kBlankKinds[i % 4];
  return bytes;
}

void ExpectScansAgree(const std::vector<unsigned char>& bytes, std::size_t position, int value) {
  // Every byte but the one at `position` is a blank.
  const std::size_t expected = Blanks.Contains(static_cast<unsigned char>(value)) ? kLength : position;
  ASSERT_EQ(CountLeadingBlankBytes(bytes.data(), kLength), expected) << position << " " << value;
  ASSERT_EQ(blank_scan::CountLeadingBlankBytesPortable(bytes.data(), kLength), expected) << position << " " << value;
}

TEST(BlankScan, EveryByteNearTheStartStopsTheScanExactlyWhenItIsNoBlank) {
  for (unsigned char filler : kBlankKinds) {
    std::vector<unsigned char> bytes = BlankBuffer(filler);
    for (std::size_t position = 0; position < kEdge; ++position) {
      const unsigned char kept = bytes[position];
      for (int value = 0; value < 256; ++value) {
        bytes[position] = static_cast<unsigned char>(value);
        ExpectScansAgree(bytes, position, value);
      }
      bytes[position] = kept;
    }
  }
}

TEST(BlankScan, BytesLikeBlanksNearTheEndStopTheScan) {
  // The blanks themselves, bytes that share a blank's low four bits or all but
  // one of its bits, the high-bit twins of blanks, and byte 26.
  const int values[] = {9, 10, 13, 32, 0, 1, 8, 11, 12, 14, 16, 25, 26, 41, 42, 45, 48,
                        0x60, 0x80, 0x89, 0x8A, 0x8D, 0xA0, 0xFF};
  for (unsigned char filler : kBlankKinds) {
    std::vector<unsigned char> bytes = BlankBuffer(filler);
    for (std::size_t position = kLength - kEdge; position < kLength; ++position) {
      const unsigned char kept = bytes[position];
      for (int value : values) {
        bytes[position] = static_cast<unsigned char>(value);
        ExpectScansAgree(bytes, position, value);
      }
      bytes[position] = kept;
    }
  }
}

TEST(BlankScan, StopsAtTheSizeGiven) {
  std::vector<unsigned char> bytes(kLength, kBlank);
  bytes.push_back('x');
  for (std::size_t size : {std::size_t{0}, std::size_t{1}, std::size_t{31}, std::size_t{128}, std::size_t{255},
                           std::size_t{256}, std::size_t{257}, kBlankScanWideFrom - 1, kBlankScanWideFrom,
                           kBlankScanWideFrom + 1, kLength}) {
    EXPECT_EQ(CountLeadingBlankBytes(bytes.data(), size), size);
    EXPECT_EQ(blank_scan::CountLeadingBlankBytesPortable(bytes.data(), size), size);
  }
}

}  // namespace
