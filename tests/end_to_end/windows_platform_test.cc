// The Windows layer seen through the built checker: how the command line is
// split into arguments, Unicode and long names, read-only files, sharing with
// a process that still holds a file open, and the result file.

#include <windows.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/support/run_program_win32.h"
#include "tests/support/test_files.h"

namespace {

const std::string kChecker = REALCHECK_PATH;
const std::string kPresentationError = "PE Неверный формат вывода ";
const std::string kMissing = "Отсутствует файл ";
const std::string kCannotOpen = "ОШИБКА Ошибка открытия файла ";

std::wstring Widen(const std::string& utf8) {
  return std::filesystem::path(std::u8string(utf8.begin(), utf8.end())).wstring();
}

// Writes `bytes` to the file of that UTF-16 name, which may hold any unit.
void WriteWide(const std::wstring& name, const std::string& bytes) {
  const HANDLE file = ::CreateFileW(name.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  ASSERT_NE(file, INVALID_HANDLE_VALUE);
  DWORD written = 0;
  ASSERT_TRUE(::WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr));
  ::CloseHandle(file);
}

std::string ReadWide(const std::wstring& name) {
  std::ifstream file(std::filesystem::path(name), std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// The output-file argument written raw into the command line, and the name
// the checker must take from it; no file of that name exists, so the checker
// names it in its presentation error.
struct SplitCase {
  const wchar_t* raw;
  std::string argument;
};

TEST(WindowsCommandLine, ArgumentsAreSplitByTheCRuntimeRules) {
  const SplitCase cases[] = {
      {L"plain", "plain"},
      {L"\"with blanks\"", "with blanks"},
      {L"in\"side quo\"tes", "inside quotes"},
      {L"back\\slash\\\\es", "back\\slash\\\\es"},
      {L"escaped\\\"quote", "escaped\"quote"},
      {L"three\\\\\\\"slashes", "three\\\"slashes"},
      {L"\"trailing\\\\\"", "trailing\\"},
      {L"\"doubled\"\"quote\"", "doubled\"quote"},
      {L"\"\"", ""},
  };
  TempDir dir;
  const std::wstring input = Widen(dir.Write("in", "1"));
  const std::wstring answer = Widen(dir.Write("ans", "1"));
  for (const SplitCase& c : cases) {
    const std::wstring line = L"chk.exe  " + input + L" \t" + c.raw + L"\t " + answer;
    const ProgramResult run = RunProgramWithCommandLine(kChecker, line, nullptr);
    EXPECT_EQ(run.exit_status, 2) << c.argument;
    EXPECT_EQ(run.error_output, kPresentationError + kMissing + c.argument + " \r\n") << c.argument;
  }
}

// An unclosed quote takes the rest of the line, blanks included.
TEST(WindowsCommandLine, AnUnclosedQuoteTakesTheRestOfTheLine) {
  TempDir dir;
  const std::wstring line = L"chk " + Widen(dir.Write("in", "1")) + L" " + Widen(dir.Write("out", "1")) + L" " +
                            Widen(dir.Write("ans", "1")) + L" \"" + Widen(dir.Path("result  with  blanks"));
  const ProgramResult run = RunProgramWithCommandLine(kChecker, line, nullptr);
  EXPECT_EQ(run.exit_status, 0);
  EXPECT_EQ(run.error_output, "");
  EXPECT_EQ(dir.Read("result  with  blanks"), ".Result Number = 0\r\n.Result Description = ok\r\n.Check Comments = \r\n");
}

TEST(WindowsCommandLine, TheProgramPathHasNoEscapesAndCountsAsNoArgument) {
  const struct {
    const wchar_t* line;
    std::string shown;
  } cases[] = {
      {L"\"C:\\Jury Tools\\CHK.EXE\" one two", "CHK.EXE"},
      {L"C:\\JURY\\\"CHK.EXE\" one", "CHK.EXE"},  // a quote in the path only groups
      {L"\"C:\\JURY\\\\\"\\CHK.EXE one two three four five", "CHK.EXE"},
      {L"D:\\a\\b\\Проверка.exe", "Проверка.exe"},
  };
  const std::string usage = "ОШИБКА Тестирующая программа должна вызываться со следующими параметрами:\r\n";
  const std::string parameters = " <input file> <output file> <answer file> [<result file>] \r\n";
  for (const auto& c : cases) {
    const ProgramResult run = RunProgramWithCommandLine(kChecker, c.line, nullptr);
    EXPECT_EQ(run.exit_status, 5) << c.shown;
    EXPECT_EQ(run.error_output, usage + c.shown + parameters) << c.shown;
  }
}

// Names that only the wide API can open: Cyrillic and a character outside the
// Basic Multilingual Plane. (A name holding an unpaired UTF-16 unit cannot be
// created under Wine, whose files have UTF-8 names; such a name is shown
// below, for a file that does not exist.)
TEST(WindowsNames, UnicodeNamesOpenAndShowInCp866) {
  TempDir dir;
  const std::wstring folder = Widen(dir.Path("Папка с пробелом"));
  ASSERT_TRUE(::CreateDirectoryW(folder.c_str(), nullptr));
  const std::wstring input = folder + L"\\ввод \U0001F600.txt";
  const std::wstring output = folder + L"\\вывод \U0001F600.txt";
  const std::wstring answer = folder + L"\\ответ.txt";
  const std::wstring result = folder + L"\\итог.txt";
  WriteWide(input, "1");
  WriteWide(output, "abc");
  WriteWide(answer, "1");
  const std::wstring line = L"chk " + QuoteArgument(input) + L" " + QuoteArgument(output) + L" " +
                            QuoteArgument(answer) + L" " + QuoteArgument(result);
  const ProgramResult run = RunProgramWithCommandLine(kChecker, line, nullptr);
  EXPECT_EQ(run.exit_status, 0);
  EXPECT_EQ(run.error_output, "");
  EXPECT_EQ(ReadWide(result), Cp866Of(".Result Number = 2\r\n.Result Description = PE Неверный формат вывода\r\n"
                                          ".Check Comments = Вместо \"abc\" ожидалось вещественное число\r\n"));

  // A character CP866 lacks is shown as '?': one for a whole surrogate pair,
  // one for an unpaired unit.
  const std::string folder_utf8 = dir.Path("Папка с пробелом");
  const std::wstring missing_line = L"chk " + QuoteArgument(input) + L" " + QuoteArgument(folder + L"\\нет \U0001F600\xDC00") +
                                    L" " + QuoteArgument(answer) + L" " + QuoteArgument(result);
  const ProgramResult missing = RunProgramWithCommandLine(kChecker, missing_line, nullptr);
  EXPECT_EQ(missing.exit_status, 0);
  EXPECT_EQ(ReadWide(result), Cp866Of(".Result Number = 2\r\n.Result Description = PE Неверный формат вывода\r\n"
                                          ".Check Comments = Отсутствует файл " +
                                          folder_utf8 + "\\нет ??\r\n"));
}

// Longer than MAX_PATH, so the names must reach CreateFileW in the "\\?\" form.
TEST(WindowsNames, NamesLongerThanMaxPathOpen) {
  TempDir dir;
  std::wstring path = std::filesystem::path(Widen(dir.Path("x"))).parent_path().wstring();
  for (wchar_t level = L'a'; level < L'f'; ++level) {
    path += L"\\" + std::wstring(60, level);
    ASSERT_TRUE(::CreateDirectoryW((L"\\\\?\\" + std::filesystem::path(path).make_preferred().wstring()).c_str(), nullptr));
  }
  ASSERT_GT(path.size(), static_cast<std::size_t>(MAX_PATH));
  const std::wstring prefixed = L"\\\\?\\" + std::filesystem::path(path).make_preferred().wstring();
  WriteWide(prefixed + L"\\out", "2.5");
  WriteWide(prefixed + L"\\ans", "2.5000001");
  const std::wstring base = path + L"\\";
  const std::wstring line = L"chk nothing " + base + L"out " + base + L"ans " + base + L"result";
  const ProgramResult run = RunProgramWithCommandLine(kChecker, line, nullptr);
  EXPECT_EQ(run.exit_status, 0);
  EXPECT_EQ(run.error_output, "");
  EXPECT_EQ(ReadWide(prefixed + L"\\result"), ".Result Number = 0\r\n.Result Description = ok\r\n.Check Comments = \r\n");
}

// Test data that others only read, or that nobody may write, is read as
// usual: a judge that keeps its test data read-only can run the checker.
TEST(WindowsFiles, FilesOthersOnlyReadOrNobodyMayWriteAreRead) {
  TempDir dir;
  const std::vector<std::string> names = {dir.Write("in", "1"), dir.Write("out", "1"), dir.Write("ans", "1")};
  for (std::size_t role = 0; role < names.size(); ++role) {
    const HANDLE reader = ::CreateFileW(Widen(names[role]).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                        OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(reader, INVALID_HANDLE_VALUE);
    const ProgramResult shared = RunProgram(kChecker, {"chk", names[0], names[1], names[2]});
    ::CloseHandle(reader);
    EXPECT_EQ(shared.exit_status, 0) << role;
    EXPECT_EQ(shared.error_output, "ok  \r\n") << role;

    const std::wstring locked = Widen(names[role]);
    ASSERT_TRUE(::SetFileAttributesW(locked.c_str(), FILE_ATTRIBUTE_READONLY));
    const ProgramResult read_only = RunProgram(kChecker, {"chk", names[0], names[1], names[2]});
    ASSERT_TRUE(::SetFileAttributesW(locked.c_str(), FILE_ATTRIBUTE_NORMAL));
    EXPECT_EQ(read_only.exit_status, 0) << role;
    EXPECT_EQ(read_only.error_output, "ok  \r\n") << role;
  }
}

TEST(WindowsFiles, ADirectoryCannotBeOpenedAsOnPosix) {
  TempDir dir;
  const std::string folder = dir.Path("folder");
  ASSERT_TRUE(::CreateDirectoryW(Widen(folder).c_str(), nullptr));
  for (int role = 0; role < 3; ++role) {
    std::vector<std::string> arguments = {"chk", dir.Write("in", "1"), dir.Write("out", "1"), dir.Write("ans", "1")};
    arguments[static_cast<std::size_t>(role) + 1] = folder;
    const ProgramResult run = RunProgram(kChecker, arguments);
    EXPECT_EQ(run.exit_status, 5) << role;
    EXPECT_EQ(run.error_output, kCannotOpen + folder + " \r\n") << role;
  }
}

// A file that another process still holds open for writing (a solution that
// has not exited) may still change: it is a checker error in every role, and
// no result file is written.
TEST(WindowsFiles, AFileHeldOpenForWritingByAnotherProcessCannotBeOpened) {
  TempDir dir;
  const std::vector<std::string> names = {dir.Write("in", "1"), dir.Write("out", "1"), dir.Write("ans", "1")};
  for (std::size_t role = 0; role < names.size(); ++role) {
    const HANDLE writer = ::CreateFileW(Widen(names[role]).c_str(), GENERIC_READ | GENERIC_WRITE,
                                        FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(writer, INVALID_HANDLE_VALUE);
    const ProgramResult run = RunProgram(kChecker, {"chk", names[0], names[1], names[2], dir.Path("result")});
    ::CloseHandle(writer);
    EXPECT_EQ(run.exit_status, 5) << role;
    EXPECT_EQ(run.error_output, kCannotOpen + names[role] + " \r\n") << role;
    bool exists = true;
    dir.Read("result", &exists);
    EXPECT_FALSE(exists) << role;
  }
}

// A result file that is the answer file, by its name or a hard link, is a
// checker error and stays as it was.
TEST(WindowsFiles, AResultFileThatIsTheAnswerFileIsLeftAlone) {
  TempDir dir;
  const std::string answer = dir.Write("ans", "1\n");
  const std::string link = dir.Path("link");
  ASSERT_TRUE(::CreateHardLinkW(Widen(link).c_str(), Widen(answer).c_str(), nullptr));
  for (const std::string& result : {answer, link}) {
    const ProgramResult run = RunProgram(kChecker, {"chk", dir.Write("in", "1"), dir.Write("out", "1"), answer, result});
    EXPECT_EQ(run.exit_status, 5) << result;
    EXPECT_EQ(run.error_output, "ОШИБКА Невозможно создать файл с результатом проверки " + result + " \r\n") << result;
    EXPECT_EQ(dir.Read("ans"), "1\n") << result;
  }
}

TEST(WindowsFiles, TheResultFileIsRewrittenWholeOrFailsWhenLocked) {
  TempDir dir;
  const std::string result = dir.Write("result", std::string(1000, 'x'));
  const std::vector<std::string> arguments = {"chk", dir.Write("in", "1"), dir.Write("out", "2"),
                                              dir.Write("ans", "1"), result};
  const ProgramResult run = RunProgram(kChecker, arguments);
  EXPECT_EQ(run.exit_status, 0);
  EXPECT_EQ(run.error_output, "");
  EXPECT_EQ(dir.Read("result"), Cp866Of(".Result Number = 1\r\n.Result Description = WA Неверный ответ\r\n"
                                            ".Check Comments = \r\n"));

  // Held open by another process that shares it with nobody.
  const HANDLE holder = ::CreateFileW(Widen(result).c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(holder, INVALID_HANDLE_VALUE);
  const ProgramResult locked = RunProgram(kChecker, arguments);
  ::CloseHandle(holder);
  EXPECT_EQ(locked.exit_status, 5);
  EXPECT_EQ(locked.error_output, "ОШИБКА Невозможно создать файл с результатом проверки " + result + " \r\n");
}

// A lock that another process keeps on the result file is waited for a few
// seconds, then the report is a checker error and the file stays as it was;
// a shorter earlier report is written over whole.
TEST(WindowsFiles, AResultFileLockedByAnotherProcessIsWaitedForABoundedTime) {
  TempDir dir;
  const std::string earlier = std::string(200, 'x');
  const std::string result = dir.Write("result", earlier);
  const std::vector<std::string> arguments = {"chk", dir.Write("in", "1"), dir.Write("out", "1"),
                                              dir.Write("ans", "1"), result};
  const HANDLE holder = ::CreateFileW(Widen(result).c_str(), GENERIC_READ | GENERIC_WRITE,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(holder, INVALID_HANDLE_VALUE);
  OVERLAPPED range = {};
  ASSERT_TRUE(::LockFileEx(holder, LOCKFILE_EXCLUSIVE_LOCK, 0, MAXDWORD, MAXDWORD, &range));
  const ProgramResult locked = RunProgram(kChecker, arguments);
  ::UnlockFileEx(holder, 0, MAXDWORD, MAXDWORD, &range);
  ::CloseHandle(holder);
  EXPECT_EQ(locked.exit_status, 5);
  EXPECT_EQ(locked.error_output, "ОШИБКА Невозможно создать файл с результатом проверки " + result + " \r\n");
  EXPECT_EQ(dir.Read("result"), earlier);

  dir.Write("result", "short");
  const ProgramResult written = RunProgram(kChecker, arguments);
  EXPECT_EQ(written.exit_status, 0);
  EXPECT_EQ(dir.Read("result"), ".Result Number = 0\r\n.Result Description = ok\r\n.Check Comments = \r\n");
}

}  // namespace
