#include "realcheck/short_text.h"

#include <gtest/gtest.h>

#include <string>

using namespace realcheck;

namespace {

TEST(ShortTextTest, JoinsAreCutAt255Characters) {
  const std::string long_text(300, 'a');
  EXPECT_EQ(ShortText(long_text).Length(), 255u);

  const ShortText joined = ShortText(std::string(250, 'b')) + "0123456789";
  EXPECT_EQ(joined.View(), std::string(250, 'b') + "01234");

  ShortText appended;
  appended.Append(std::string(254, 'c')).AppendByte('x').AppendByte('y');
  EXPECT_EQ(appended.View(), std::string(254, 'c') + "x");
}

// Appends of every length onto every length, against a std::string cut at
// 255: a copy in words must leave no byte out and write none beyond.
TEST(ShortTextTest, AppendsOfEveryLengthKeepEveryByte) {
  std::string bytes;
  for (int i = 0; i < 300; ++i) bytes += static_cast<char>('!' + i % 90);
  for (std::size_t first = 0; first <= 40; ++first) {
    for (std::size_t second = 0; second <= 40; ++second) {
      ShortText text(std::string_view(bytes).substr(0, first));
      text.Append(std::string_view(bytes).substr(first, second));
      EXPECT_EQ(text.View(), bytes.substr(0, first + second)) << first << " " << second;
    }
  }
  for (std::size_t start = 200; start <= 255; ++start) {
    ShortText text(std::string_view(bytes).substr(0, start));
    text.Append(std::string_view(bytes).substr(start, 40));
    EXPECT_EQ(text.View(), bytes.substr(0, start + 40 < 255 ? start + 40 : 255)) << start;
  }
}

TEST(ShortTextTest, KeepsEveryByteValue) {
  ShortText text;
  for (int byte = 0; byte < 255; ++byte) text.AppendByte(static_cast<unsigned char>(byte));
  ASSERT_EQ(text.Length(), 255u);
  for (int byte = 0; byte < 255; ++byte) EXPECT_EQ(text[static_cast<std::size_t>(byte)], byte);
}

TEST(ShortTextTest, DropFrontRemovesLeadingCharacters) {
  ShortText text("D:\\JURY\\CHK.EXE");
  text.DropFront(8);
  EXPECT_EQ(text.View(), "CHK.EXE");
  text.DropFront(100);
  EXPECT_TRUE(text.Empty());
}

}  // namespace
