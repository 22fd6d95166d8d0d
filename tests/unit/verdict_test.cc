#include "realcheck/verdict.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "framework/cp866.h"
#include "realcheck/check_stream.h"
#include "framework/protocols/judge/result_file.h"
#include "framework/report_files.h"
#include "tests/support/child_process.h"

using namespace realcheck;

namespace {

// Reports `code` with `comment` after taking the first token of the output
// file, as a check does (the accepted verdict looks at what follows it), with
// or without a result file.
ChildResult Report(Verdict code, const std::string& comment, const std::string& output_path,
                   const std::string& result_path = "") {
  return RunInChild([&] {
    // The files this test process has opened before are none of this run's.
    SetCheckedFiles("", "", "");
    if (!result_path.empty()) {
      SetResultFile(result_path.c_str());
    }
    OutputStream.Open(output_path.c_str(), RoleOutput);
    OutputStream.ReadToken(Blanks, Blanks);
    ReportVerdict(code, ShortText(comment));
  });
}

struct VerdictCase {
  Verdict code;
  std::string output;       // the output file's contents
  std::string console;      // the console report (UTF-8) for comment "c"
  int console_status;       // exit status without a result file
  std::string result_code;  // line 1 of the result file
  std::string description;  // line 2 of the result file (UTF-8)
  std::string comment;      // line 3 of the result file (UTF-8)
};

const VerdictCase kVerdictCases[] = {
    {0, "3.5\n\n", "ok c \r\n", 0, "0", "ok", "c"},
    {0, "3.5 4\n", "PE Неверный формат вывода Лишняя информация в выходном файле \r\n", 2, "2",
     "PE Неверный формат вывода", "Лишняя информация в выходном файле"},
    {1, "3.5 junk", "WA Неверный ответ c \r\n", 1, "1", "WA Неверный ответ", "c"},
    {2, "", "PE Неверный формат вывода c \r\n", 2, "2", "PE Неверный формат вывода", "c"},
    {6, "", "PC Частично верный ответ c \r\n", 6, "6", "PC Частично верный ответ", "c"},
    {7, "", "PC1 Частично верный ответ c \r\n", 7, "7", "PC1 Частично верный ответ", "c"},
    {127, "", "PC121 Частично верный ответ c \r\n", 127, "127", "PC121 Частично верный ответ", "c"},
    {-128, "", "PC-134 Частично верный ответ c \r\n", 128, "-128", "PC-134 Частично верный ответ", "c"},
    {-1, "", "PC-7 Частично верный ответ c \r\n", 255, "-1", "PC-7 Частично верный ответ", "c"},
};

TEST(VerdictTest, ConsoleReportAndExitStatusForEachCode) {
  TempDir dir;
  for (const VerdictCase& c : kVerdictCases) {
    const ChildResult child = Report(c.code, "c", dir.Write("output", c.output));
    EXPECT_EQ(child.exit_status, c.console_status) << int{c.code};
    EXPECT_EQ(child.error_output, c.console) << int{c.code};
    EXPECT_EQ(child.standard_output, "") << int{c.code};
  }
}

TEST(VerdictTest, ResultFileHoldsThreeCp866LinesAndTheStatusIsZero) {
  TempDir dir;
  for (const VerdictCase& c : kVerdictCases) {
    // Longer than any report, so that none of it may stay behind.
    dir.Write("result", "old contents that must go away entirely\r\n" + std::string(1000, 'x'));
    const ChildResult child = Report(c.code, "c", dir.Write("output", c.output), dir.Path("result"));
    EXPECT_EQ(child.exit_status, 0) << int{c.code};
    EXPECT_EQ(child.error_output, "") << int{c.code};
    EXPECT_EQ(dir.Read("result"), ".Result Number = " + c.result_code + "\r\n.Result Description = " +
                                      Cp866Of(c.description) + "\r\n.Check Comments = " +
                                      Cp866Of(c.comment) + "\r\n")
        << int{c.code};
  }
}

TEST(VerdictTest, EmptyCommentLeavesTheThirdLineBare) {
  TempDir dir;
  const ChildResult child = Report(VerdictOk, "", dir.Write("output", "1"), dir.Path("result"));
  EXPECT_EQ(child.exit_status, 0);
  EXPECT_EQ(dir.Read("result"), ".Result Number = 0\r\n.Result Description = ok\r\n.Check Comments = \r\n");
  const ChildResult console = Report(VerdictOk, "", dir.Write("output", "1"));
  EXPECT_EQ(console.error_output, "ok  \r\n");
}

TEST(VerdictTest, CheckerErrorsNeverTouchTheResultFile) {
  struct Case {
    Verdict code;
    std::string console;
  } cases[] = {
      {3, "ОШИБКА Неверный код результата проверки \r\n"},
      {4, "ОШИБКА Неверный код результата проверки \r\n"},
      {5, "ОШИБКА broken test \r\n"},
  };
  TempDir dir;
  const std::string output = dir.Write("output", "1");
  for (const Case& c : cases) {
    const ChildResult fresh = Report(c.code, "broken test", output, dir.Path("absent"));
    EXPECT_EQ(fresh.exit_status, 5);
    EXPECT_EQ(fresh.error_output, c.console);
    bool exists = true;
    dir.Read("absent", &exists);
    EXPECT_FALSE(exists) << int{c.code};

    dir.Write("kept", "previous bytes");
    const ChildResult kept = Report(c.code, "broken test", output, dir.Path("kept"));
    EXPECT_EQ(kept.exit_status, 5);
    EXPECT_EQ(dir.Read("kept"), "previous bytes");
  }
}

TEST(VerdictTest, UnwritableResultFileIsACheckerError) {
  TempDir dir;
  ASSERT_EQ(::mkdir(dir.Path("locked").c_str(), 0755), 0);
  const std::string output = dir.Write("output", "1");
  for (const std::string& result :
       {std::string("/dev/full"), dir.Path("no/such/dir/result.txt"), dir.Path("locked")}) {
    const ChildResult child = Report(VerdictWrongAnswer, "", output, result);
    EXPECT_EQ(child.exit_status, 5) << result;
    EXPECT_EQ(child.error_output, "ОШИБКА Невозможно создать файл с результатом проверки " + result + " \r\n")
        << result;
  }
}

TEST(VerdictTest, LongCommentsCutTheConsoleLineAt255Characters) {
  struct Case {
    std::size_t length;
    std::string ending;  // what follows the comment on the console
  } cases[] = {{251, " \r\n"}, {252, " \r"}, {253, " "}, {254, ""}, {255, ""}};
  TempDir dir;
  const std::string output = dir.Write("output", "");
  for (const Case& c : cases) {
    const std::string comment(c.length, 'x');
    const ChildResult child = Report(VerdictPresentationError, comment, output);
    const std::string shown = c.length == 255 ? comment.substr(0, 254) : comment;
    EXPECT_EQ(child.error_output, "PE Неверный формат вывода " + shown + c.ending) << c.length;
  }
}

TEST(VerdictTest, ResultFileHoldsA255CharacterCommentUncut) {
  TempDir dir;
  const std::string comment(255, 'y');
  const ChildResult child = Report(VerdictWrongAnswer, comment, dir.Write("output", ""), dir.Path("r"));
  EXPECT_EQ(child.exit_status, 0);
  EXPECT_EQ(dir.Read("r"), ".Result Number = 1\r\n.Result Description = " + Cp866Of("WA Неверный ответ") +
                               "\r\n.Check Comments = " + comment + "\r\n");
}

// Every file a stream has opened stays a checked file for the rest of the
// run, also once the stream has opened another: up to sixteen different
// files; beyond them no report file can be told apart any more, and none is
// written. The same file opened again counts once.
TEST(CheckedFilesTest, EveryFileAStreamOpenedStaysCheckedUpToSixteen) {
  TempDir dir;
  std::vector<std::string> files;
  for (int i = 0; i < 17; ++i) files.push_back(dir.Write("file" + std::to_string(i), "1"));
  const std::string result = dir.Path("result");
  const auto report_after_opening = [&](int count, bool same_file, const std::string& result_path) {
    return RunInChild([&] {
      SetCheckedFiles("", "", "");
      SetResultFile(result_path.c_str());
      for (int i = 0; i < count; ++i) {
        InputStream.Open(files[same_file ? 0 : static_cast<std::size_t>(i)].c_str(), RoleInput);
      }
      ReportVerdict(VerdictWrongAnswer, ShortText());
    }).exit_status;
  };
  EXPECT_EQ(report_after_opening(16, false, files[0]), 5) << "the first of sixteen files";
  EXPECT_EQ(report_after_opening(16, false, result), 0) << "sixteen files and another";
  EXPECT_EQ(report_after_opening(17, false, result), 5) << "seventeen files";
  EXPECT_EQ(report_after_opening(17, true, result), 0) << "one file opened seventeen times";
  EXPECT_EQ(dir.Read("file0"), "1");
}

}  // namespace
