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
