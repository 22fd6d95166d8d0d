// The checker with a console as its standard error: the report is written as
// Unicode text in the console's 16-colour attributes, the background is kept
// and the attributes from before the run are restored at its end. The cells
// of the console's screen buffer are read back and compared one by one.
//
// The test needs a console. Under Wine a process has a working one only when
// Wine runs on a terminal, so scripts/run-cross-tests.sh starts this test on
// a pseudo-terminal; without a console it fails, it never passes unchecked.

#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/run_program_win32.h"
#include "tests/support/test_files.h"

namespace {

const std::string kChecker = REALCHECK_PATH;

constexpr WORD kBlueBackground = 0x10;
constexpr WORD kBefore = kBlueBackground | 0x07;  // light grey on blue
constexpr WORD kLightGreen = 10;
constexpr WORD kLightCyan = 11;
constexpr WORD kLightRed = 12;

// A run of cells with one attribute.
struct Span {
  std::wstring text;
  WORD attributes;
};

class WindowsConsole : public ::testing::Test {
 protected:
  void SetUp() override {
    SECURITY_ATTRIBUTES inherit = {sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
    console_ = ::CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherit,
                             OPEN_EXISTING, 0, nullptr);
    DWORD mode = 0;
    ASSERT_TRUE(console_ != INVALID_HANDLE_VALUE && ::GetConsoleMode(console_, &mode))
        << "no console: run this test with standard error on a console (under Wine: on a terminal)";
    ASSERT_TRUE(::GetConsoleScreenBufferInfo(console_, &saved_));
    ASSERT_TRUE(::SetConsoleTextAttribute(console_, kBefore));
  }
  void TearDown() override {
    if (console_ == INVALID_HANDLE_VALUE) return;
    ::SetConsoleTextAttribute(console_, saved_.wAttributes);
    ::CloseHandle(console_);
  }

  // Runs the checker on a fresh line and returns the cells it wrote there.
  std::vector<CHAR_INFO> RunOnConsole(const std::vector<std::string>& arguments, int& status) {
    DWORD written = 0;
    ::WriteConsoleW(console_, L"\r\n", 2, &written, nullptr);
    CONSOLE_SCREEN_BUFFER_INFO start;
    ::GetConsoleScreenBufferInfo(console_, &start);
    std::wstring line;
    for (const std::string& argument : arguments) {
      line += (line.empty() ? L"" : L" ") + QuoteArgument(std::wstring(argument.begin(), argument.end()));
    }
    const ProgramResult run = RunProgramWithCommandLine(kChecker, line, console_);
    status = run.exit_status;
    EXPECT_EQ(run.standard_output, "");

    CONSOLE_SCREEN_BUFFER_INFO end;
    ::GetConsoleScreenBufferInfo(console_, &end);
    EXPECT_EQ(end.wAttributes, kBefore) << "the attributes from before the run are restored";
    EXPECT_EQ(end.dwCursorPosition.X, 0) << "the report ends with CR LF";

    const SHORT width = start.dwSize.X;
    std::vector<CHAR_INFO> cells(static_cast<std::size_t>(width));
    SMALL_RECT region = {0, start.dwCursorPosition.Y, static_cast<SHORT>(width - 1), start.dwCursorPosition.Y};
    EXPECT_TRUE(::ReadConsoleOutputW(console_, cells.data(), {width, 1}, {0, 0}, &region));
    return cells;
  }

  static void ExpectCells(const std::vector<CHAR_INFO>& cells, const std::vector<Span>& spans) {
    std::size_t at = 0;
    for (const Span& span : spans) {
      for (wchar_t expected : span.text) {
        ASSERT_LT(at, cells.size());
        EXPECT_EQ(static_cast<unsigned>(cells[at].Char.UnicodeChar), static_cast<unsigned>(expected)) << "cell " << at;
        EXPECT_EQ(cells[at].Attributes, span.attributes) << "cell " << at;
        ++at;
      }
    }
  }

  HANDLE console_ = INVALID_HANDLE_VALUE;
  CONSOLE_SCREEN_BUFFER_INFO saved_ = {};
  TempDir dir_;
};

TEST_F(WindowsConsole, AcceptedInLightGreenAndTheCommentInTheConsolesOwnColours) {
  int status = -1;
  const auto cells = RunOnConsole({"chk", dir_.Write("in", "1"), dir_.Write("out", "1"), dir_.Write("ans", "1")}, status);
  EXPECT_EQ(status, 0);
  ExpectCells(cells, {{L"ok", kBlueBackground | kLightGreen}, {L"  ", kBefore}});
}

// Cyrillic shows as Unicode whatever the code page; a control byte from the
// contestant's token shows as its glyph, here U+263A for byte 1.
TEST_F(WindowsConsole, PresentationErrorWithCyrillicAndAControlByteGlyph) {
  int status = -1;
  const auto cells =
      RunOnConsole({"chk", dir_.Write("in", "1"), dir_.Write("out", "a\x01z"), dir_.Write("ans", "1")}, status);
  EXPECT_EQ(status, 2);
  ExpectCells(cells, {{L"PE Неверный формат вывода", kBlueBackground | kLightRed},
                      {L" Вместо \"a\u263Az\" ожидалось вещественное число ", kBefore}});
}

TEST_F(WindowsConsole, ExtraOutputInLightCyan) {
  int status = -1;
  const auto cells = RunOnConsole({"chk", dir_.Write("in", "1"), dir_.Write("out", "1 2"), dir_.Write("ans", "1")}, status);
  EXPECT_EQ(status, 2);
  ExpectCells(cells, {{L"PE Неверный формат вывода", kBlueBackground | kLightCyan},
                      {L" Лишняя информация в выходном файле ", kBefore}});
}

// The tone (Beep) is sounded between the description and the comment; what
// it sounds like cannot be observed here, only that the report goes on.
TEST_F(WindowsConsole, CheckerErrorInLightRedWithTheTone) {
  int status = -1;
  const auto cells = RunOnConsole({"chk", "only", "two"}, status);
  EXPECT_EQ(status, 5);
  ExpectCells(cells, {{L"ОШИБКА", kBlueBackground | kLightRed},
                      {L" Тестирующая программа должна вызываться", kBefore}});
}

TEST_F(WindowsConsole, NoColorKeepsTheConsolesAttributes) {
  ASSERT_TRUE(::SetEnvironmentVariableW(L"NO_COLOR", L"1"));
  int status = -1;
  const auto cells = RunOnConsole({"chk", dir_.Write("in", "1"), dir_.Write("out", "1"), dir_.Write("ans", "1")}, status);
  ::SetEnvironmentVariableW(L"NO_COLOR", nullptr);
  EXPECT_EQ(status, 0);
  ExpectCells(cells, {{L"ok  ", kBefore}});
}

}  // namespace
