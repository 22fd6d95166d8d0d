#include <gtest/gtest.h>

#include <string>

#include "framework/check_stream.h"
#include "framework/cp866.h"
#include "framework/verdict.h"
#include "tests/child_process.h"
#include "tests/fault_injection.h"

namespace {

constexpr off_t kFirstRead = static_cast<off_t>(CheckStream::kFirstReadSize);
constexpr off_t kFullRead = static_cast<off_t>(CheckStream::kBufferSize);

// A check in miniature: the first token of the output, then of the answer,
// then an accepted verdict, which skips the rest of the output file.
ChildResult RunWithFaults(const std::string& output, const std::string& answer, const std::string& result,
                          const FaultPlan& plan) {
  return RunInChild([&] {
    InstallFaults(plan);
    if (!result.empty()) {
      ResultFilePath = result.c_str();
      ResultFileName = NameToCp866(result);
    }
    OutputStream.Open(output.c_str(), RoleOutput);
    AnswerStream.Open(answer.c_str(), RoleAnswer);
    OutputStream.ReadToken(Blanks, Blanks);
    AnswerStream.ReadToken(Blanks, Blanks);
    ReportVerdict(VerdictOk, ShortText());
  });
}

class StreamFaults : public ::testing::Test {
 protected:
  TempDir dir;
  // A number followed by blanks over several buffers.
  std::string output = dir.Write("output", "3.5" + std::string(3 * CheckStream::kBufferSize, ' ') + "\r\n");
  std::string answer = dir.Write("answer", std::string(2 * CheckStream::kBufferSize, '\n') + "3.5");
  std::string result = dir.Path("result");
};

TEST_F(StreamFaults, FailedReadOfTheOutputIsACheckerErrorAtEveryOffset) {
  // 0: the first byte, at Open; 2: inside the number; then the skip to the
  // end: at the first read's end, at a full buffer's boundary and inside one.
  for (off_t offset : {off_t{0}, off_t{2}, kFirstRead, kFirstRead + kFullRead, kFirstRead + kFullRead + 999}) {
    dir.Write("result", "kept");
    const ChildResult child = RunWithFaults(output, answer, result, {output, offset});
    EXPECT_EQ(child.exit_status, 5) << offset;
    EXPECT_EQ(child.error_output, "ОШИБКА Ошибка чтения файла \r\n") << offset;
    EXPECT_EQ(dir.Read("result"), "kept") << offset;
  }
}

TEST_F(StreamFaults, FailedReadOfTheAnswerNamesTheFile) {
  for (off_t offset : {off_t{0}, kFirstRead - 1, kFirstRead, kFirstRead + kFullRead}) {
    const ChildResult child = RunWithFaults(output, answer, result, {answer, offset});
    EXPECT_EQ(child.exit_status, 5) << offset;
    EXPECT_EQ(child.error_output, "ОШИБКА Ошибка чтения файла (" + answer + ") \r\n") << offset;
    bool exists = true;
    dir.Read("result", &exists);
    EXPECT_FALSE(exists) << offset;
  }
}

TEST_F(StreamFaults, ReadsFailingPastTheDataDoNotMatter) {
  // The answer's data ends at its first token here; nothing after a byte 26 is read.
  const std::string marked = dir.Write("marked", "3.5\x1A" + std::string(kFullRead, ' '));
  const ChildResult child = RunWithFaults(output, marked, "", {marked, 5});
  EXPECT_EQ(child.exit_status, 0);
  EXPECT_EQ(child.error_output, "ok  \r\n");
}

TEST_F(StreamFaults, InterruptedCallsAreRetriedAndShortWritesContinued) {
  dir.Write("result", "");
  const ChildResult read_child = RunWithFaults(output, answer, result, {output, -1, true});
  EXPECT_EQ(read_child.exit_status, 0);
  EXPECT_EQ(dir.Read("result"), ".Result Number = 0\r\n.Result Description = ok\r\n.Check Comments = \r\n");

  dir.Write("result", "");
  const ChildResult write_child = RunWithFaults(output, answer, result, {result, -1, true, 3});
  EXPECT_EQ(write_child.exit_status, 0);
  EXPECT_EQ(write_child.error_output, "");
  EXPECT_EQ(dir.Read("result"), ".Result Number = 0\r\n.Result Description = ok\r\n.Check Comments = \r\n");
}

}  // namespace
