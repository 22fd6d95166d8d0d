#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <memory>
#include <string>

#include "framework/cp866.h"
#include "realcheck/check_stream.h"
#include "realcheck/extended.h"
#include "realcheck/verdict.h"
#include "framework/protocols/judge/result_file.h"
#include "framework/report_files.h"
#include "tests/support/child_process.h"

using namespace realcheck;

namespace {

TEST(RealReadTest, ReadsBlankSeparatedNumbersAndStopsAtTheBlank) {
  TempDir dir;
  const std::string path = dir.Write("numbers", " \t\r\n3.5\r\n\n-0 1e-6\t");
  auto stream = std::make_unique<CheckStream>();
  stream->Open(path.c_str(), RoleOutput);
  // 3.5 = 1.75 * 2^1.
  EXPECT_EQ(stream->ReadReal(), MakeExtended(false, 0x4000, 0xE000000000000000));
  EXPECT_EQ(stream->CurrentChar(), kCarriageReturn);
  EXPECT_EQ(stream->ReadReal(), MakeExtended(true, 0, 0));
  EXPECT_EQ(stream->CurrentChar(), kBlank);
  EXPECT_EQ(stream->ReadReal(), MakeExtended(false, 0x3FEB, 0x8637BD05AF6C69B6));  // 10^-6, nearest
  EXPECT_EQ(stream->CurrentChar(), kTab);
  EXPECT_TRUE(stream->SeekEnd());
}

TEST(RealReadTest, NumberAtTheEndOfDataLeavesTheEndMarker) {
  TempDir dir;
  const std::string path = dir.Write("numbers", std::string("7\x1A" "8", 3));
  auto stream = std::make_unique<CheckStream>();
  stream->Open(path.c_str(), RoleAnswer);
  EXPECT_EQ(stream->ReadReal(), MakeExtended(false, 0x4001, 0xE000000000000000));  // 7 = 1.75 * 2^2
  EXPECT_TRUE(stream->AtEnd());
}

// Opens one stream in `role` over `path` and reads a number from it in a
// child; with `result_path` the verdict goes to that result file.
ChildResult ReadRealInChild(StreamRole role, const std::string& path, const std::string& result_path = "") {
  return RunInChild([&] {
    // The files this test process has opened before are none of this run's.
    SetCheckedFiles("", "", "");
    if (!result_path.empty()) {
      SetResultFile(result_path.c_str());
    }
    CheckStream& stream = role == RoleOutput ? OutputStream : AnswerStream;
    stream.Open(path.c_str(), role);
    stream.ReadReal();
    _exit(98);
  });
}

struct FailureCase {
  const char* what;
  StreamRole role;
  std::string bytes;    // the file's contents
  int exit_status;
  std::string console;  // the console report (UTF-8); NAME stands for the file's name
};

TEST(RealReadTest, FailuresAreJudgedByTheStreamsRole) {
  const FailureCase cases[] = {
      {"not a number, output", RoleOutput, "12abc 5", 2,
       "PE Неверный формат вывода Вместо \"12abc\" ожидалось вещественное число \r\n"},
      {"not a number, answer", RoleAnswer, " 12abc", 5,
       "ОШИБКА Вместо \"12abc\" ожидалось вещественное число (NAME) \r\n"},
      {"overflow, output", RoleOutput, "1e4933", 2,
       "PE Неверный формат вывода Вместо \"1e4933\" ожидалось вещественное число \r\n"},
      {"exponent out of range, answer", RoleAnswer, "0e4999\n", 5,
       "ОШИБКА Вместо \"0e4999\" ожидалось вещественное число (NAME) \r\n"},
      {"only blanks, output", RoleOutput, " \r\n\t\r\n ", 2,
       "PE Неверный формат вывода Неожиданный конец файла, ожидалось вещественное число \r\n"},
      {"only blanks, answer", RoleAnswer, "\r\n\r\n", 5,
       "ОШИБКА Неожиданный конец файла, ожидалось вещественное число (NAME) \r\n"},
      {"empty, output", RoleOutput, "", 2,
       "PE Неверный формат вывода Неожиданный конец файла, ожидалось вещественное число \r\n"},
      {"data ended by byte 26, answer", RoleAnswer, "  \x1A" "5", 5,
       "ОШИБКА Неожиданный конец файла, ожидалось вещественное число (NAME) \r\n"},
      {"token too long, output", RoleOutput, std::string(256, '1'), 2,
       "PE Неверный формат вывода Слишком длинная строка во входном файле \r\n"},
  };
  TempDir dir;
  for (const FailureCase& c : cases) {
    const std::string path = dir.Write("file", c.bytes);
    const ChildResult child = ReadRealInChild(c.role, path);
    EXPECT_EQ(child.exit_status, c.exit_status) << c.what;
    EXPECT_EQ(child.error_output, Substitute(c.console, "NAME", path)) << c.what;
  }
}

TEST(RealReadTest, MissingAnswerFileIsAnUnexpectedEndNamingIt) {
  TempDir dir;
  const std::string path = dir.Path("missing");
  const ChildResult child = ReadRealInChild(RoleAnswer, path);
  EXPECT_EQ(child.exit_status, 5);
  EXPECT_EQ(child.error_output,
            "ОШИБКА Неожиданный конец файла, ожидалось вещественное число (" + path + ") \r\n");
}

// A token of `length` characters that is not a number, with varied characters
// so that a cut in the wrong place shows.
std::string NonNumberToken(std::size_t length) {
  std::string token;
  for (std::size_t i = 0; i < length; ++i) token += static_cast<char>('a' + i % 26);
  return token;
}

struct LengthCase {
  std::size_t token_length;
  std::size_t token_kept;  // the token's characters left in the message
  std::string after;       // what follows them (UTF-8)
};

// The message is "Вместо \"" (8 characters), the token, then "\" ожидалось
// вещественное число" (30), cut at 255: up to 217 characters it is whole;
// from 218 to 246 the closing quote stays and the tail is cut; from 247 on
// only the token's first 247 characters remain, with no closing quote.
const LengthCase kLengthCases[] = {
    {215, 215, "\" ожидалось вещественное число"},  // 253 characters
    {217, 217, "\" ожидалось вещественное число"},  // exactly 255
    {218, 218, "\" ожидалось вещественное числ"},
    {246, 246, "\""},
    {247, 247, ""},
    {255, 247, ""},
};

TEST(RealReadTest, LongTokensCutTheMessageAt255Characters) {
  TempDir dir;
  const std::string result = dir.Path("result");
  for (const LengthCase& c : kLengthCases) {
    SCOPED_TRACE(c.token_length);
    const std::string token = NonNumberToken(c.token_length);
    const std::string message =
        Cp866Of("Вместо \"" + token.substr(0, c.token_kept) + c.after);
    EXPECT_EQ(message.size(), std::min<std::size_t>(253 + c.token_length - 215, 255));
    const ChildResult child = ReadRealInChild(RoleOutput, dir.Write("output", token + "\r\n"), result);
    EXPECT_EQ(child.exit_status, 0);
    EXPECT_EQ(child.error_output, "");
    EXPECT_EQ(dir.Read("result"), Cp866Of(".Result Number = 2\r\n.Result Description = PE Неверный формат "
                                              "вывода\r\n.Check Comments = ") +
                                      message + "\r\n");
  }
}

TEST(RealReadTest, A253CharacterMessageEndsTheConsoleReportWithoutALineBreak) {
  TempDir dir;
  const std::string token = NonNumberToken(215);
  const ChildResult child = ReadRealInChild(RoleOutput, dir.Write("output", token));
  EXPECT_EQ(child.exit_status, 2);
  EXPECT_EQ(child.error_output,
            "PE Неверный формат вывода Вместо \"" + token + "\" ожидалось вещественное число ");
}

TEST(RealReadTest, AnswerFileSuffixIsCutAfterALongMessage) {
  TempDir dir;
  const std::string token = NonNumberToken(215);
  const std::string path = dir.Write("answer", token);
  const ChildResult child = ReadRealInChild(RoleAnswer, path);
  EXPECT_EQ(child.exit_status, 5);
  // 253 characters of message, then " (" fills the comment to 255 and the
  // name is cut; the console's leading blank then pushes out the "(".
  EXPECT_EQ(child.error_output, "ОШИБКА Вместо \"" + token + "\" ожидалось вещественное число ");
}

}  // namespace
