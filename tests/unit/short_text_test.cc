/*
 * Checks a text that holds at most 255 bytes and remembers for each byte whether it was appended
 * as quoted. Joins, appends and DropFront must keep bytes and marks in step, and what goes past
 * 255 is dropped without an error.
 */
#include "realcheck/short_text.h"

#include <gtest/gtest.h>

#include <string>

using namespace realcheck;

namespace {

TEST(ShortTextTest, JoinsAreCutAt255Characters) {
  const std::string long_text(300, 'a');
  EXPECT_EQ(ShortText(long_text).Length(), 255u);

  // 250 + 10 characters: the first five digits still fit.
  const ShortText joined = ShortText(std::string(250, 'b')) + "0123456789";
  EXPECT_EQ(joined.View(), std::string(250, 'b') + "01234");

  ShortText appended;
  // 254 + 1 fills the text, so the "y" is dropped.
  appended.Append(std::string(254, 'c')).AppendByte('x').AppendByte('y');
  EXPECT_EQ(appended.View(), std::string(254, 'c') + "x");
}

// Appends of every length onto every length, against a std::string cut at
// 255: a copy in words must leave no byte out and write none beyond.
TEST(ShortTextTest, AppendsOfEveryLengthKeepEveryByte) {
  // The pattern repeats only after 90 characters, so a byte copied from a few places off shows as
  // a difference. 300 bytes cover the longest slice used, which ends at 255 + 40 = 295.
  std::string bytes;
  for (int i = 0; i < 300; ++i) bytes += static_cast<char>('!' + i % 90);
  for (std::size_t first = 0; first <= 40; ++first) {
    for (std::size_t second = 0; second <= 40; ++second) {
      ShortText text(std::string_view(bytes).substr(0, first));
      text.Append(std::string_view(bytes).substr(first, second));
      EXPECT_EQ(text.View(), bytes.substr(0, first + second)) << first << " " << second;
    }
  }
  // Up to a start of 215 the 40 bytes fit whole (215 + 40 = 255). From 216 on they are cut, and at
  // 255 nothing is added.
  for (std::size_t start = 200; start <= 255; ++start) {
    ShortText text(std::string_view(bytes).substr(0, start));
    text.Append(std::string_view(bytes).substr(start, 40));
    EXPECT_EQ(text.View(), bytes.substr(0, start + 40 < 255 ? start + 40 : 255)) << start;
  }
}

TEST(ShortTextTest, KeepsEveryByteValue) {
  ShortText text;
  // The values 0 to 254 fill the text exactly. The null byte comes first, so it must count as data
  // and not end the text.
  for (int byte = 0; byte < 255; ++byte) text.AppendByte(static_cast<unsigned char>(byte));
  // Stops the test on a wrong length, because the loop below indexes up to 254.
  ASSERT_EQ(text.Length(), 255u);
  for (int byte = 0; byte < 255; ++byte) EXPECT_EQ(text[static_cast<std::size_t>(byte)], byte);
}

TEST(ShortTextTest, DropFrontRemovesLeadingCharacters) {
  ShortText text("D:\\JURY\\CHK.EXE");
  text.DropFront(8);
  EXPECT_EQ(text.View(), "CHK.EXE");
  // Only 7 characters are left, so a count beyond the length empties the text.
  text.DropFront(100);
  EXPECT_TRUE(text.Empty());
}

}  // namespace

namespace {

// The positions of a text's quoted bytes, as a string of '.' and 'q'.
std::string Marks(const ShortText& text) {
  std::string marks;
  for (std::size_t i = 0; i < text.Length(); ++i) marks += text.IsQuoted(i) ? 'q' : '.';
  return marks;
}

TEST(ShortTextTest, QuotedBytesKeepTheirMarksThroughJoins) {
  ShortText quoted;
  quoted.AppendQuoted("xy").AppendQuotedByte('z');
  const ShortText joined = ShortText("a") + quoted + "b" + quoted;
  EXPECT_EQ(joined.View(), "axyzbxyz");
  EXPECT_EQ(Marks(joined), ".qqq.qqq");

  ShortText appended("c");
  appended.Append(quoted).AppendByte('d').Append(std::string_view("e"));
  EXPECT_EQ(Marks(appended), ".qqq..");
}

TEST(ShortTextTest, DropFrontAndClearMoveAndForgetTheMarks) {
  ShortText text = ShortText("ab") + ShortText().AppendQuoted("cd") + "e";
  text.DropFront(1);
  EXPECT_EQ(text.View(), "bcde");
  EXPECT_EQ(Marks(text), ".qq.");
  // Drops "b" and the quoted "c", leaving "de" with the mark still on "d".
  text.DropFront(2);
  EXPECT_EQ(Marks(text), "q.");

  // A byte written where a quoted one stood before is plain.
  text.Clear();
  text.Append("wxyz");
  EXPECT_EQ(Marks(text), "....");
}

TEST(ShortTextTest, TheCutAt255KeepsTheMarksOfWhatFits) {
  // 253 + 3 is one too many: "z" is cut together with its mark.
  const ShortText text = ShortText(std::string(253, 'a')) + ShortText().AppendQuoted("xyz");
  EXPECT_EQ(text.Length(), 255u);
  EXPECT_EQ(Marks(text), std::string(253, '.') + "qq");
  // Equality is of the bytes alone.
  EXPECT_EQ(text, ShortText(text.View()));
}

}  // namespace
