#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string>

#include "framework/cp866.h"
#include "realcheck/check_stream.h"
#include "realcheck/strict_stream.h"
#include "realcheck/verdict.h"
#include "framework/protocols/judge/result_file.h"
#include "framework/report_files.h"
#include "tests/support/child_process.h"
#include "tests/support/fault_injection.h"

using namespace realcheck;

namespace {

constexpr off_t kFirstRead = static_cast<off_t>(CheckStream::kFirstReadSize);
constexpr off_t kFullRead = static_cast<off_t>(CheckStream::kBufferSize);

const std::string kReadErrorReport = "ОШИБКА Ошибка чтения файла";
const std::string kKeptBytes = "kept";

// A check in miniature, in the order of the real one: the three streams are
// opened, the first token of the output and of the answer is read, and the
// verdict is reported; an accepted one skips the rest of the output file.
ChildResult RunWithFaults(const std::string& input, const std::string& output, const std::string& answer,
                          const std::string& result, const FaultPlan& plan, Verdict verdict = VerdictOk) {
  return RunInChild([&] {
    InstallFaults(plan);
    SetCheckedFiles(input.c_str(), output.c_str(), answer.c_str());
    if (!result.empty()) {
      SetResultFile(result.c_str());
    }
    InputStream.Open(input.c_str(), RoleInput);
    OutputStream.Open(output.c_str(), RoleOutput);
    AnswerStream.Open(answer.c_str(), RoleAnswer);
    OutputStream.ReadToken(Blanks, Blanks);
    AnswerStream.ReadToken(Blanks, Blanks);
    ReportVerdict(verdict, ShortText());
  });
}

class StreamFaults : public ::testing::Test {
 protected:
  ChildResult Run(const std::string& result, const FaultPlan& plan) {
    return RunWithFaults(input, output, answer, result, plan);
  }

  // Runs once with a result file that already holds bytes, which must stay as
  // they are, and once without one, which must not be created.
  void ExpectCheckerErrorLeavingNoResult(const FaultPlan& plan, const std::string& report, const std::string& what) {
    dir.Write("result", kKeptBytes);
    ChildResult child = Run(result, plan);
    EXPECT_EQ(child.exit_status, 5) << what;
    EXPECT_EQ(child.error_output, report) << what;
    EXPECT_EQ(dir.Read("result"), kKeptBytes) << what;

    ::unlink(result.c_str());
    child = Run(result, plan);
    EXPECT_EQ(child.exit_status, 5) << what;
    EXPECT_EQ(child.error_output, report) << what;
    bool exists = true;
    dir.Read("result", &exists);
    EXPECT_FALSE(exists) << what;
  }

  TempDir dir;
  std::string input = dir.Write("input", "5 " + std::string(2 * CheckStream::kBufferSize, 'x'));
  // A number followed by blanks over several buffers.
  std::string output = dir.Write("output", "3.5" + std::string(3 * CheckStream::kBufferSize, ' ') + "\r\n");
  std::string answer = dir.Write("answer", std::string(2 * CheckStream::kBufferSize, '\n') + "3.5");
  std::string result = dir.Path("result");
};

TEST_F(StreamFaults, FailedReadOfTheOutputIsACheckerErrorAtEveryOffset) {
  // 0: the first byte, at Open; 2: inside the number; then the skip to the
  // end after the accepted number: at the first read's end, at a full
  // buffer's boundary and inside one.
  for (off_t offset : {off_t{0}, off_t{2}, kFirstRead, kFirstRead + kFullRead, kFirstRead + kFullRead + 999}) {
    ExpectCheckerErrorLeavingNoResult({output, offset}, kReadErrorReport + " \r\n", "output at " + std::to_string(offset));
  }
}

TEST_F(StreamFaults, FailedReadOfTheAnswerOrInputNamesTheFile) {
  struct Case {
    const std::string& path;
    off_t offset;
  } cases[] = {
      {answer, 0}, {answer, kFirstRead - 1}, {answer, kFirstRead}, {answer, kFirstRead + kFullRead},
      // Open reads the input's first byte; nothing else of it is read.
      {input, 0},
  };
  for (const Case& c : cases) {
    ExpectCheckerErrorLeavingNoResult({c.path, c.offset}, kReadErrorReport + " (" + c.path + ") \r\n",
                                      c.path + " at " + std::to_string(c.offset));
  }
}

TEST_F(StreamFaults, ReadsFailingPastTheDataDoNotMatter) {
  // The answer's data ends at its first token here; nothing after a byte 26
  // is read, and the input is read no further than its first byte.
  const std::string marked = dir.Write("marked", "3.5\x1A" + std::string(kFullRead, ' '));
  EXPECT_EQ(RunWithFaults(input, output, marked, "", {marked, 5}).error_output, "ok  \r\n");
  const ChildResult child = RunWithFaults(input, output, marked, "", {input, 1});
  EXPECT_EQ(child.exit_status, 0);
  EXPECT_EQ(child.error_output, "ok  \r\n");
}

TEST_F(StreamFaults, OnlyAnAcceptedVerdictReadsTheOutputOn) {
  // The same read faults after the number as above, for every other verdict:
  // nothing after the number is read, so none of them changes the report.
  struct Case {
    Verdict verdict;
    std::string report;
    std::string result_file;
  } cases[] = {
      {VerdictWrongAnswer, "WA Неверный ответ  \r\n",
       ".Result Number = 1\r\n.Result Description = WA \x8D\xA5\xA2\xA5\xE0\xAD\xEB\xA9 \xAE\xE2\xA2\xA5\xE2\r\n"
       ".Check Comments = \r\n"},
      {VerdictPresentationError, "PE Неверный формат вывода  \r\n",
       ".Result Number = 2\r\n.Result Description = PE \x8D\xA5\xA2\xA5\xE0\xAD\xEB\xA9 "
       "\xE4\xAE\xE0\xAC\xA0\xE2 \xA2\xEB\xA2\xAE\xA4\xA0\r\n.Check Comments = \r\n"},
  };
  for (const Case& c : cases) {
    for (off_t offset : {off_t{4}, kFirstRead, kFirstRead + kFullRead}) {  // 4: right after the blank ending it
      const std::string what = std::to_string(c.verdict) + " with a fault at " + std::to_string(offset);
      const ChildResult console = RunWithFaults(input, output, answer, "", {output, offset}, c.verdict);
      EXPECT_EQ(console.exit_status, c.verdict) << what;
      EXPECT_EQ(console.error_output, c.report) << what;
      const ChildResult filed = RunWithFaults(input, output, answer, result, {output, offset}, c.verdict);
      EXPECT_EQ(filed.exit_status, 0) << what;
      EXPECT_EQ(dir.Read("result"), c.result_file) << what;
    }
  }
}

// Only an output file that is not there is the contestant's fault. One that
// is there but does not open is a checker error naming it; so is an answer
// file that does not open, once it is read, whatever the reason. The input,
// which this check never reads, changes nothing.
TEST_F(StreamFaults, OnlyAMissingOutputIsAPresentationError) {
  const std::string missing = "PE Неверный формат вывода Отсутствует файл " + output + " \r\n";
  const std::string cannot_open = "ОШИБКА Ошибка открытия файла " + output + " \r\n";
  struct Case {
    int error;
    const std::string& console;
  } cases[] = {
      {ENOENT, missing}, {ENOTDIR, missing},
      {EACCES, cannot_open}, {EMFILE, cannot_open}, {ENFILE, cannot_open}, {ELOOP, cannot_open},
      {ENAMETOOLONG, cannot_open}, {EIO, cannot_open},
  };
  for (const Case& c : cases) {
    FaultPlan plan{output};
    plan.fail_open_with = c.error;
    const ChildResult child = Run("", plan);
    EXPECT_EQ(child.exit_status, c.console == missing ? 2 : 5) << c.error;
    EXPECT_EQ(child.error_output, c.console) << c.error;
  }
  struct Unopened {
    const std::string& path;
    int status;
    std::string console;
  } unopened[] = {
      {input, 0, "ok  \r\n"},
      {answer, 5, "ОШИБКА Ошибка открытия файла " + answer + " \r\n"},
  };
  for (const Unopened& u : unopened) {
    FaultPlan plan{u.path};
    plan.fail_open_with = EACCES;
    const ChildResult child = Run("", plan);
    EXPECT_EQ(child.exit_status, u.status) << u.path;
    EXPECT_EQ(child.error_output, u.console) << u.path;
  }
}

TEST_F(StreamFaults, InterruptedCallsAreRetriedAndShortWritesContinued) {
  const std::string accepted = ".Result Number = 0\r\n.Result Description = ok\r\n.Check Comments = \r\n";
  dir.Write("result", "");
  const ChildResult read_child = Run(result, {output, -1, true});
  EXPECT_EQ(read_child.exit_status, 0);
  EXPECT_EQ(dir.Read("result"), accepted);

  dir.Write("result", "");
  const ChildResult write_child = Run(result, {result, -1, true, 3});
  EXPECT_EQ(write_child.exit_status, 0);
  EXPECT_EQ(write_child.error_output, "");
  EXPECT_EQ(dir.Read("result"), accepted);
}

// A directory nobody may create files in. Root passes over permission bits,
// so for root the directory is made immutable instead.
class LockedDirectory {
 public:
  explicit LockedDirectory(std::string path) : path_(std::move(path)) {
    ::mkdir(path_.c_str(), 0755);
    if (::geteuid() == 0) {
      locked_ = std::system(("chattr +i '" + path_ + "' 2>/dev/null").c_str()) == 0;
    } else {
      locked_ = ::chmod(path_.c_str(), 0555) == 0;
    }
  }
  ~LockedDirectory() {
    if (::geteuid() == 0) {
      EXPECT_EQ(std::system(("chattr -i '" + path_ + "' 2>/dev/null").c_str()), 0);
    } else {
      EXPECT_EQ(::chmod(path_.c_str(), 0755), 0);
    }
  }
  bool Locked() const { return locked_; }

 private:
  std::string path_;
  bool locked_ = false;
};

TEST_F(StreamFaults, UnwritableResultFileIsACheckerErrorNamingIt) {
  LockedDirectory locked(dir.Path("locked"));
  ASSERT_TRUE(locked.Locked()) << "chattr +i (as root) or chmod is needed for a read-only directory";
  // /dev/full opens and fails every write; a missing directory fails the
  // create; a read-only directory refuses the new file.
  for (const std::string& path : {std::string("/dev/full"), dir.Path("missing/result"), dir.Path("locked/result")}) {
    const ChildResult child = Run(path, {});
    EXPECT_EQ(child.exit_status, 5) << path;
    EXPECT_EQ(child.error_output, "ОШИБКА Невозможно создать файл с результатом проверки " + path + " \r\n") << path;
  }
}

// Strict reads of an output over several buffers: a read that fails at any
// offset is the checker error, never the end of the file, and interrupted
// reads are made again.
TEST(StrictStreamFaults, AFailedReadIsACheckerErrorAtEveryOffset) {
  TempDir dir;
  constexpr std::size_t kValues = 3 * CheckStream::kBufferSize / 2;
  std::string bytes;
  for (std::size_t i = 0; i < kValues; ++i) bytes += i == 0 ? "7" : " 7";
  bytes += "\n";
  const std::string output = dir.Write("output", bytes);
  const auto read_all = [&output](const FaultPlan& plan) {
    return RunInChild([&] {
      InstallFaults(plan);
      OutputStream.Open(output.c_str(), RoleOutput);
      StrictOutput.ReadIntegers(kValues, 0, 9);
      StrictOutput.ReadEndOfFile();
      _exit(0);
    });
  };
  for (const off_t at : {kFirstRead, kFirstRead + 1, kFirstRead + kFullRead, kFirstRead + kFullRead + 5}) {
    const ChildResult child = read_all(FaultPlan{output, at});
    EXPECT_EQ(child.exit_status, 5) << at;
    EXPECT_EQ(child.error_output, kReadErrorReport + " \r\n") << at;
  }
  FaultPlan interrupted{output};
  interrupted.interrupt_each_call = true;
  const ChildResult child = read_all(interrupted);
  EXPECT_EQ(child.exit_status, 0) << child.error_output;
}

}  // namespace
