// ReadInteger and ReadWord: the integer syntax on its own, then both
// operations on streams, with faults judged by the stream's role.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "framework/integer_reading.h"
#include "realcheck/check_stream.h"
#include "tests/support/child_process.h"

using namespace realcheck;

namespace {

// A value that no case in the table below expects, so a parse that writes to its result despite
// failing shows up as a changed number.
constexpr std::int64_t kUntouched = 4242;

// One token and the outcome expected of ParseInteger. For a rejected token `value` is ignored,
// because the test then expects kUntouched.
struct IntegerCase {
  const char* token;
  bool is_integer;
  std::int64_t value;  // for an integer
};

// The range is tested on both sides of each end: 9223372036854775807 passes and
// 9223372036854775808 fails, while -9223372036854775808 passes and -9223372036854775809 fails.
// Leading zeros do not count as overflow, however many digits they add. Blanks around the digits
// are refused here, since skipping them is the stream's work.
const IntegerCase kIntegerCases[] = {
    {"0", true, 0},
    {"-0", true, 0},
    {"+7", true, 7},
    {"007", true, 7},
    {"-0012", true, -12},
    {"9223372036854775807", true, INT64_MAX},
    {"+9223372036854775807", true, INT64_MAX},
    {"-9223372036854775808", true, INT64_MIN},
    {"0009223372036854775807", true, INT64_MAX},
    {"9223372036854775808", false, 0},
    {"-9223372036854775809", false, 0},
    {"100000000000000000000", false, 0},
    {"", false, 0},
    {"+", false, 0},
    {"-", false, 0},
    {"+-1", false, 0},
    {"-+1", false, 0},
    {"--1", false, 0},
    {"++1", false, 0},
    {"1.0", false, 0},
    {"1e3", false, 0},
    {"12a", false, 0},
    {"0x10", false, 0},
    {" 1", false, 0},
    {"1 ", false, 0},
    {"\x0c" "1", false, 0},
};

TEST(IntegerParseTest, WholeTokenIsAnOptionalSignAndDigitsWithinTheRange) {
  for (const IntegerCase& c : kIntegerCases) {
    // Set afresh for each case, otherwise the result of an earlier success would hide or fake a
    // write.
    std::int64_t value = kUntouched;
    EXPECT_EQ(ParseInteger(c.token, value), c.is_integer) << '"' << c.token << '"';
    EXPECT_EQ(value, c.is_integer ? c.value : kUntouched) << '"' << c.token << '"';
  }
}

// A digit string that is not NUL-terminated: the parse stops at the token's end.
TEST(IntegerParseTest, ReadsOnlyTheTokensBytes) {
  // The view taken below covers "123" and is followed directly by '4', so a parse that ran on to
  // the terminator would give 12345.
  const std::string digits = "12345";
  std::int64_t value = 0;
  EXPECT_TRUE(ParseInteger(std::string_view(digits).substr(0, 3), value));
  EXPECT_EQ(value, 123);
}

TEST(IntegerReadTest, ReadsBlankSeparatedIntegersAndStopsAtTheBlank) {
  TempDir dir;
  const std::string path = dir.Write("numbers", " \t\r\n-5\r\n\n+12 007\t-9223372036854775808\n");
  auto stream = std::make_unique<CheckStream>();
  stream->Open(path.c_str(), RoleOutput);
  EXPECT_EQ(stream->ReadInteger(), -5);
  // Reading a token leaves the blank that ended it as the current character; the next read skips
  // it together with any further blanks.
  EXPECT_EQ(stream->CurrentChar(), kCarriageReturn);
  EXPECT_EQ(stream->ReadInteger(), 12);
  EXPECT_EQ(stream->CurrentChar(), kBlank);
  EXPECT_EQ(stream->ReadInteger(), 7);
  EXPECT_EQ(stream->CurrentChar(), kTab);
  EXPECT_EQ(stream->ReadInteger(), INT64_MIN);
  // A line feed is still unread here, and SeekEnd has to pass over it to find the end.
  EXPECT_TRUE(stream->SeekEnd());
}

TEST(WordReadTest, ReadsBlankSeparatedTokensOfAnyBytes) {
  TempDir dir;
  // Form feed, vertical tab and control bytes are token characters; byte 26 ends the data.
  const std::string path = dir.Write("words", std::string("\r\n abc\t\x01\x0b\x0c=\xff\r\nlast\x1Ahidden", 26));
  auto stream = std::make_unique<CheckStream>();
  stream->Open(path.c_str(), RoleAnswer);
  EXPECT_EQ(stream->ReadWord().View(), "abc");
  EXPECT_EQ(stream->CurrentChar(), kTab);
  EXPECT_EQ(stream->ReadWord().View(), "\x01\x0b\x0c=\xff");
  EXPECT_EQ(stream->ReadWord().View(), "last");
  // The file goes on after "last" with byte 26 and more text, yet the stream already counts as
  // ended.
  EXPECT_TRUE(stream->AtEnd());
}

TEST(WordReadTest, A255ByteWordIsWhole) {
  TempDir dir;
  // 255 bytes is the longest word accepted; the failure cases below show 256 being refused.
  const std::string word(255, 'w');
  const std::string path = dir.Write("words", word + " x");
  auto stream = std::make_unique<CheckStream>();
  stream->Open(path.c_str(), RoleOutput);
  EXPECT_EQ(stream->ReadWord().View(), word);
  // The second word shows that the full-length read stopped exactly at the blank and lost nothing
  // after it.
  EXPECT_EQ(stream->ReadWord().View(), "x");
}

enum class Operation { kInteger, kWord };

// Opens the stream of `role` over `path` and reads one integer or word from it
// in a child.
ChildResult ReadInChild(Operation operation, StreamRole role, const std::string& path) {
  // A failed read reports and ends the process, so it has to run in a child for the test itself to
  // go on.
  return RunInChild([&] {
    // Uses the global stream that belongs to the role instead of a local one.
    CheckStream& stream = role == RoleOutput ? OutputStream : role == RoleAnswer ? AnswerStream : InputStream;
    stream.Open(path.c_str(), role);
    if (operation == Operation::kInteger) {
      stream.ReadInteger();
    } else {
      stream.ReadWord();
    }
    // Reached only if the read returns. No case expects status 98, so a fault that goes unreported
    // fails the test.
    _exit(98);
  });
}

// A read that must fail, with the exit status and report it must end in.
struct FailureCase {
  const char* what;
  Operation operation;
  StreamRole role;
  std::string bytes;    // the file's contents
  int exit_status;
  std::string console;  // the console report (UTF-8); NAME stands for the file's name
};

TEST(TokenReadTest, FailuresAreJudgedByTheStreamsRole) {
  // The same fault gives status 2 and a PE report without a file name for the output, but status 5
  // and a report naming the file for the input or answer. The 256 ones are reported as too long,
  // not as a bad integer, so length is judged first.
  const FailureCase cases[] = {
      {"not an integer, output", Operation::kInteger, RoleOutput, "12abc 5", 2,
       "PE Неверный формат вывода Вместо \"12abc\" ожидалось целое число \r\n"},
      {"a real, answer", Operation::kInteger, RoleAnswer, " 1.5", 5,
       "ОШИБКА Вместо \"1.5\" ожидалось целое число (NAME) \r\n"},
      {"beyond 64 bits, output", Operation::kInteger, RoleOutput, "9223372036854775808", 2,
       "PE Неверный формат вывода Вместо \"9223372036854775808\" ожидалось целое число \r\n"},
      {"below 64 bits, input", Operation::kInteger, RoleInput, "-9223372036854775809\r\n", 5,
       "ОШИБКА Вместо \"-9223372036854775809\" ожидалось целое число (NAME) \r\n"},
      {"only blanks, output", Operation::kInteger, RoleOutput, " \r\n\t ", 2,
       "PE Неверный формат вывода Неожиданный конец файла, ожидалось целое число \r\n"},
      {"empty, input", Operation::kInteger, RoleInput, "", 5,
       "ОШИБКА Неожиданный конец файла, ожидалось целое число (NAME) \r\n"},
      {"integer too long, answer", Operation::kInteger, RoleAnswer, std::string(256, '1'), 5,
       "ОШИБКА Слишком длинная строка во входном файле (NAME) \r\n"},
      {"word at the end, output", Operation::kWord, RoleOutput, "\r\n", 2,
       "PE Неверный формат вывода Неожиданный конец файла, ожидалось слово \r\n"},
      {"word after byte 26, answer", Operation::kWord, RoleAnswer, " \x1A" "word", 5,
       "ОШИБКА Неожиданный конец файла, ожидалось слово (NAME) \r\n"},
      {"word too long, output", Operation::kWord, RoleOutput, std::string(256, 'w'), 2,
       "PE Неверный формат вывода Слишком длинная строка во входном файле \r\n"},
  };
  TempDir dir;
  for (const FailureCase& c : cases) {
    const std::string path = dir.Write("file", c.bytes);
    const ChildResult child = ReadInChild(c.operation, c.role, path);
    EXPECT_EQ(child.exit_status, c.exit_status) << c.what;
    // The path is known only at run time, hence the placeholder; output reports contain no NAME
    // and are compared as they stand.
    EXPECT_EQ(child.error_output, Substitute(c.console, "NAME", path)) << c.what;
  }
}

TEST(TokenReadTest, MissingInputFileIsAnUnexpectedEndNamingIt) {
  TempDir dir;
  const std::string path = dir.Path("missing");
  // Opening a missing file does not end the run by itself: the report is the one ReadWord gives at
  // the end of the data, just as for an empty file.
  const ChildResult child = ReadInChild(Operation::kWord, RoleInput, path);
  EXPECT_EQ(child.exit_status, 5);
  EXPECT_EQ(child.error_output, "ОШИБКА Неожиданный конец файла, ожидалось слово (" + path + ") \r\n");
}

}  // namespace
