// The platform's scans, for the blanks and for the problem package format's
// white space, against the plain definition of their sets: every byte value
// at every position around the scans' block sizes, over every kind of member
// before it, in buffers long enough for the wide scan.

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

using Count = std::size_t (*)(const unsigned char*, std::size_t);

// One scan: its set, its members, the scan chosen at run time and the portable one.
struct Scan {
  const char* name;
  CharSet set;
  std::vector<unsigned char> kinds;
  Count fast;
  Count portable;
};

const Scan kScans[] = {
    {"blanks", Blanks, {kBlank, kTab, kLineFeed, kCarriageReturn}, CountLeadingBlankBytes,
     blank_scan::CountLeadingBlankBytesPortable},
    {"white space", Whitespace, {kBlank, kTab, kLineFeed, kVerticalTab, kFormFeed, kCarriageReturn},
     CountLeadingWhitespaceBytes, blank_scan::CountLeadingWhitespaceBytesPortable},
};

// Members of every kind, with `filler` at every seventh byte.
std::vector<unsigned char> MemberBuffer(const Scan& scan, unsigned char filler) {
  std::vector<unsigned char> bytes(kLength);
  for (std::size_t i = 0; i < kLength; ++i) bytes[i] = i % 7 == 3 ? filler : scan.kinds[i % scan.kinds.size()];
  return bytes;
}

void ExpectScansAgree(const Scan& scan, const std::vector<unsigned char>& bytes, std::size_t position, int value) {
  // Every byte but the one at `position` is a member.
  const std::size_t expected = scan.set.Contains(static_cast<unsigned char>(value)) ? kLength : position;
  ASSERT_EQ(scan.fast(bytes.data(), kLength), expected) << scan.name << " " << position << " " << value;
  ASSERT_EQ(scan.portable(bytes.data(), kLength), expected) << scan.name << " " << position << " " << value;
}

TEST(BlankScan, EveryByteNearTheStartStopsTheScanExactlyWhenItIsNoMember) {
  for (const Scan& scan : kScans) {
    for (unsigned char filler : scan.kinds) {
      std::vector<unsigned char> bytes = MemberBuffer(scan, filler);
      for (std::size_t position = 0; position < kEdge; ++position) {
        const unsigned char kept = bytes[position];
        for (int value = 0; value < 256; ++value) {
          bytes[position] = static_cast<unsigned char>(value);
          ExpectScansAgree(scan, bytes, position, value);
        }
        bytes[position] = kept;
      }
    }
  }
}

TEST(BlankScan, BytesLikeMembersNearTheEndStopTheScan) {
  // The members themselves, bytes that share a member's low four bits or all
  // but one of its bits, the high-bit twins of members, and byte 26.
  const int values[] = {9,  10, 11, 12, 13, 32, 0,  1,    8,    14,   15,   16,   25,   26,   27,
                        28, 29, 41, 42, 43, 44, 45, 48, 0x60, 0x80, 0x89, 0x8A, 0x8B, 0x8C, 0x8D, 0xA0, 0xFF};
  for (const Scan& scan : kScans) {
    for (unsigned char filler : scan.kinds) {
      std::vector<unsigned char> bytes = MemberBuffer(scan, filler);
      for (std::size_t position = kLength - kEdge; position < kLength; ++position) {
        const unsigned char kept = bytes[position];
        for (int value : values) {
          bytes[position] = static_cast<unsigned char>(value);
          ExpectScansAgree(scan, bytes, position, value);
        }
        bytes[position] = kept;
      }
    }
  }
}

TEST(BlankScan, StopsAtTheSizeGiven) {
  for (const Scan& scan : kScans) {
    std::vector<unsigned char> bytes(kLength, kBlank);
    bytes.push_back('x');
    for (std::size_t size : {std::size_t{0}, std::size_t{1}, std::size_t{31}, std::size_t{128}, std::size_t{255},
                             std::size_t{256}, std::size_t{257}, kBlankScanWideFrom - 1, kBlankScanWideFrom,
                             kBlankScanWideFrom + 1, kLength}) {
      EXPECT_EQ(scan.fast(bytes.data(), size), size) << scan.name;
      EXPECT_EQ(scan.portable(bytes.data(), size), size) << scan.name;
    }
  }
}

}  // namespace
