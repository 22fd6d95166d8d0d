// Files over 4 GiB, made sparse so they take no room: a hole reads as NUL
// bytes, which are token characters, so each fixture places its bytes where
// the verdict shows that the file was opened and read for what it holds.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <memory>
#include <string>

#include "realcheck/check_stream.h"
#include "tests/support/run_program.h"
#include "tests/support/test_files.h"

using namespace realcheck;

namespace {

const std::string kChecker = REALCHECK_PATH;
// Past both 2^32 and 2^31, so neither a 32-bit size nor a 32-bit offset would do.
constexpr std::int64_t kHugeSize = (std::int64_t{5} << 30) + 12345;

// Writes `head` and extends the file with a hole to kHugeSize bytes.
std::string WriteSparse(const TempDir& dir, const std::string& name, const std::string& head) {
  const std::string path = dir.Write(name, head);
  EXPECT_EQ(::truncate(path.c_str(), kHugeSize), 0) << "cannot extend " << path;
  return path;
}

TEST(HugeFiles, LengthIsMeasuredWhole) {
  TempDir dir;
  const std::string path = WriteSparse(dir, "huge", "3.5\n");
  auto stream = std::make_unique<CheckStream>();
  stream->Open(path.c_str(), RoleAnswer);
  EXPECT_EQ(stream->Length(), kHugeSize);
  EXPECT_EQ(stream->ReadToken(Blanks, Blanks).View(), "3.5");
}

TEST(HugeFiles, VerdictsFollowTheBytes) {
  TempDir dir;
  const std::string small_input = dir.Write("input", "5\n");
  const std::string small_output = dir.Write("output", "3.5\n");
  const std::string small_answer = dir.Write("answer", "3.5\n");
  const std::string number_then_hole = WriteSparse(dir, "number_then_hole", "3.5\n");
  const std::string number_then_end = WriteSparse(dir, "number_then_end", "3.5\x1a");
  const std::string hole_only = WriteSparse(dir, "hole_only", "");
  const std::string presentation = "PE Неверный формат вывода ";
  struct Case {
    const char* what;
    std::string input, output, answer;
    int status;
    std::string console;  // UTF-8, as the console shows it
  } cases[] = {
      {"the NUL bytes after the number are extra output", small_input, number_then_hole, small_answer, 2,
       presentation + "Лишняя информация в выходном файле \r\n"},
      {"byte 26 ends the data before the hole", small_input, number_then_end, small_answer, 0, "ok  \r\n"},
      {"a hole is one endless token", small_input, hole_only, small_answer, 2,
       presentation + "Слишком длинная строка во входном файле \r\n"},
      {"huge input and answer files are read no further than needed", number_then_hole, small_output,
       number_then_hole, 0, "ok  \r\n"},
  };
  for (const Case& c : cases) {
    const ProgramResult run = RunProgram(kChecker, {kChecker, c.input, c.output, c.answer});
    EXPECT_EQ(run.exit_status, c.status) << c.what;
    EXPECT_EQ(run.error_output, c.console) << c.what;
  }
}

}  // namespace
