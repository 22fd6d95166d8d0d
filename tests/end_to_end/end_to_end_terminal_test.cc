// The checker with standard error on a pseudo-terminal: colours and the tone
// appear there, and NO_COLOR or a dumb terminal turn the colours off. The
// colour of each verdict is checked byte for byte, and a partially correct code, which this check
// never reports, through the framework's reporter in a child on a terminal.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "realcheck/short_text.h"
#include "realcheck/verdict.h"
#include "tests/support/run_program.h"
#include "tests/support/terminal_run.h"
#include "tests/support/test_files.h"

using namespace realcheck;

namespace {

// Runs the checker, as RunBodyOnTerminal does.
TerminalRun RunOnTerminal(const std::vector<std::string>& arguments, const char* no_color,
                          const char* term = kOrdinaryTerminal) {
  // The argument list starts with the name the checker is to see as its own, here plain
  // "realcheck", while REALCHECK_PATH picks the binary to run. That is why the usage text expected
  // below shows the short name.
  return RunBodyOnTerminal([&] { ExecuteProgram(REALCHECK_PATH, arguments); }, no_color, term);
}

// ANSI escape sequences: 91, 92, 93 and 96 set a bright foreground, and 39 restores the default
// foreground alone. They are spelled out as bytes, so a changed colour in the framework fails
// these tests.
const std::string kBrightRed = "\x1b[91m";
const std::string kBrightGreen = "\x1b[92m";
const std::string kBrightYellow = "\x1b[93m";
const std::string kBrightCyan = "\x1b[96m";
const std::string kDefaultColor = "\x1b[39m";

// Colour does not simply follow the exit status: extra output and a malformed number both exit
// with 2, yet the first is cyan and the second red. The reset comes right after the verdict's
// words, so the comment stays in the default colour. An empty comment still keeps the blank on
// either side of it, hence two spaces before the line end.
TEST(EndToEndTerminal, EachVerdictHasItsColourAndEndsInTheDefaultOne) {
  TempDir dir;
  const std::string input = dir.Write("in", "1");
  const std::string answer = dir.Write("ans", "1\n");
  struct Case {
    const char* what;
    std::string output;  // the contestant's output
    int status;
    std::string terminal;
  } cases[] = {
      {"accepted", "1\n", 0, kBrightGreen + "ok" + kDefaultColor + "  \r\n"},
      {"extra output", "1 2\n", 2,
       kBrightCyan + "PE Неверный формат вывода" + kDefaultColor + " Лишняя информация в выходном файле \r\n"},
      {"wrong answer", "2\n", 1, kBrightRed + "WA Неверный ответ" + kDefaultColor + "  \r\n"},
      {"presentation error", "abc\n", 2,
       kBrightRed + "PE Неверный формат вывода" + kDefaultColor + " Вместо \"abc\" ожидалось вещественное число \r\n"},
  };
  for (const Case& c : cases) {
    const TerminalRun run = RunOnTerminal({"realcheck", input, dir.Write("out", c.output), answer}, nullptr);
    EXPECT_EQ(run.exit_status, c.status) << c.what;
    EXPECT_EQ(run.terminal, c.terminal) << c.what;
  }
}

TEST(EndToEndTerminal, PartiallyCorrectIsYellow) {
  // Base + 1 shows as PC1. The lambda returns nothing, so the expected exit status has to come
  // from ReportVerdict itself.
  const TerminalRun run = RunBodyOnTerminal([] { ReportVerdict(VerdictPartialBase + 1, ShortText("half")); }, nullptr);
  EXPECT_EQ(run.exit_status, VerdictPartialBase + 1);
  EXPECT_EQ(run.terminal, kBrightYellow + "PC1 Частично верный ответ" + kDefaultColor + " half \r\n");
}

TEST(EndToEndTerminal, ColoursAndTheToneReachATerminal) {
  TempDir dir;
  const std::string input = dir.Write("in", "1");
  const std::string output = dir.Write("out", "1\n");
  const std::string answer = dir.Write("ans", "1\n");

  const TerminalRun accepted = RunOnTerminal({"realcheck", input, output, answer}, nullptr);
  EXPECT_EQ(accepted.exit_status, 0);
  EXPECT_EQ(accepted.terminal, kBrightGreen + "ok" + kDefaultColor + "  \r\n");

  // An empty NO_COLOR leaves the colours on. The absent answer file makes this a checker error,
  // whose tone goes between the word and the colour reset.
  const TerminalRun failed = RunOnTerminal({"realcheck", input, output, dir.Path("missing")}, "");
  EXPECT_EQ(failed.exit_status, 5);
  EXPECT_EQ(failed.terminal, kBrightRed + "ОШИБКА\a" + kDefaultColor +
                                 " Неожиданный конец файла, ожидалось вещественное число (" + dir.Path("missing") +
                                 ") \r\n");
}

TEST(EndToEndTerminal, NoColorLeavesPlainTextAndTheTone) {
  TempDir dir;
  // Two arguments after the name are too few, so the usage error appears without any of the files
  // existing.
  const TerminalRun run = RunOnTerminal({"realcheck", "only", "two"}, "1");
  EXPECT_EQ(run.exit_status, 5);
  EXPECT_EQ(run.terminal,
            "ОШИБКА\a Тестирующая программа должна вызываться со следующими параметрами:\r\n"
            "realcheck <input file> <output file> <answer file> [<result file>] \r\n");
}

TEST(EndToEndTerminal, ADumbTerminalGetsPlainTextAndTheTone) {
  TempDir dir;
  const std::string input = dir.Write("in", "1");
  const std::string output = dir.Write("out", "2\n");
  // A wrong answer sounds no tone; the checker error below, with the same input and output files,
  // does.
  const TerminalRun wrong = RunOnTerminal({"realcheck", input, output, dir.Write("ans", "1")}, nullptr, "dumb");
  EXPECT_EQ(wrong.exit_status, 1);
  EXPECT_EQ(wrong.terminal, "WA Неверный ответ  \r\n");
  const TerminalRun failed = RunOnTerminal({"realcheck", input, output, dir.Path("missing")}, nullptr, "dumb");
  EXPECT_EQ(failed.exit_status, 5);
  EXPECT_EQ(failed.terminal, "ОШИБКА\a Неожиданный конец файла, ожидалось вещественное число (" +
                                 dir.Path("missing") + ") \r\n");
}

}  // namespace
