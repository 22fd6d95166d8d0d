// The output validator and the checks where Windows files and processes are
// needed: a file another process holds open sharing it with nobody, a
// standard input the validator was started without, and a symbolic link in
// the feedback directory.

#include <windows.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/end_to_end/check_protocol_cases.h"
#include "tests/support/run_program.h"
#include "tests/support/run_program_win32.h"
#include "tests/support/test_files.h"

namespace check_protocol {

namespace {

std::wstring Widen(const std::string& utf8) {
  return std::filesystem::path(std::u8string(utf8.begin(), utf8.end())).wstring();
}

std::wstring CommandLineOf(const std::vector<std::string>& arguments) {
  std::wstring line;
  for (const std::string& argument : arguments) {
    if (!line.empty()) line.push_back(L' ');
    line += QuoteArgument(Widen(argument));
  }
  return line;
}

// A file that another process holds open, sharing it with nobody, cannot be
// opened: no empty file either.
TEST(UnopenedTestFiles, AFileHeldByAnotherProcessIsACheckerErrorInEveryCheck) {
  TempDir dir;
  const std::string held = dir.Write("held.txt", "a");
  const HANDLE holder = ::CreateFileW(Widen(held).c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(holder, INVALID_HANDLE_VALUE);
  ExpectUnopenedFilesAreCheckerErrors(dir, held, "Ошибка открытия файла ");
  ::CloseHandle(holder);
}

// Started without a standard input, the validator has no output to read:
// a checker error, never a rejection.
TEST(ValidatorStandardInput, NoStandardInputIsACheckerError) {
  TempDir dir;
  const std::string feedback = dir.Path("feedback");
  std::filesystem::create_directory(feedback);
  const std::string input = dir.Write("input.txt", "");
  const std::string answer = dir.Write("answer.txt", "a");
  const std::string& validator = kTokenCheck.validator;
  // No file of this name: the validator gets no standard input handle.
  const ProgramResult run = RunProgramWithCommandLine(validator, CommandLineOf({validator, input, answer, feedback}),
                                                      nullptr, Widen(dir.Path("none")));
  const std::string message = "Ошибка открытия файла стандартный ввод";
  EXPECT_EQ(run.exit_status, 5);
  EXPECT_EQ(run.error_output, "ОШИБКА " + message + " \r\n");
  EXPECT_EQ(FilesIn(feedback), (std::map<std::string, std::string>{{"judgemessage.txt", "ОШИБКА: " + message + "\n"}}));
}

// A feedback file is never reached through a symbolic link.
TEST(ValidatorFeedbackDirectory, ASymbolicLinkInItIsNeverFollowed) {
  TempDir dir;
  const std::string feedback = dir.Path("feedback");
  std::filesystem::create_directory(feedback);
  const std::string outside = dir.Write("outside.txt", "the judge's own file");
  const std::wstring link = Widen(feedback + "/judgemessage.txt");
  // Wine makes an ordinary empty file and reports success: only a name that
  // is a reparse point is a link.
  const bool linked = ::CreateSymbolicLinkW(link.c_str(), Widen(outside).c_str(), 0) &&
                      (::GetFileAttributesW(link.c_str()) & FILE_ATTRIBUTE_REPARSE_POINT) != 0 &&
                      ::GetFileAttributesW(link.c_str()) != INVALID_FILE_ATTRIBUTES;
  if (!linked) GTEST_SKIP() << "no symbolic links here, so feedback links go untested";
  const std::string input = dir.Write("input.txt", "");
  const std::string answer = dir.Write("answer.txt", "a b");
  const std::string output = dir.Write("output.txt", "a c");
  const std::string& validator = kTokenCheck.validator;
  const ProgramResult run = RunProgramWithInput(validator, {validator, input, answer, feedback}, output);
  EXPECT_EQ(run.exit_status, 5);
  EXPECT_EQ(run.error_output, "ОШИБКА Невозможно создать файл " + feedback + "/judgemessage.txt \r\n");
  EXPECT_EQ(dir.Read("outside.txt"), "the judge's own file");
}

}  // namespace

}  // namespace check_protocol
