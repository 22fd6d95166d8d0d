// The built checker with file names and a program path that are not ASCII:
// each name reaches the result file as its CP866 bytes and the console as the
// glyphs of those bytes. POSIX only: a Windows file name can hold neither
// bytes that are not UTF-8 nor control characters. The test directory's own
// path is ASCII, the same in every form.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/run_program.h"
#include "tests/support/test_files.h"

namespace {

const std::string kChecker = REALCHECK_PATH;

struct Name {
  const char* what;
  std::string bytes;    // the name as given on the command line
  std::string console;  // as the console shows it (UTF-8)
  std::string cp866;    // as the result file holds it
};

// Expectations as literal CP866 bytes and UTF-8 glyphs.
const Name kNames[] = {
    {"Cyrillic letters", "вывод", "вывод", "\xA2\xEB\xA2\xAE\xA4"},
    {"capitals and Ё", "ЁЖЯ", "ЁЖЯ", "\xF0\x86\x9F"},
    {"U+0080 has no CP866 byte", "a\u0080b", "a?b", "a?b"},
    // F4 90 80 80 would be U+110000: not UTF-8, so each byte stays as it is
    // (0xF4 is Ї, 0x90 is Р and 0x80 is А on the screen).
    {"a 4-byte sequence above U+10FFFF", "a\xF4\x90\x80\x80z", "aЇРААz", "a\xF4\x90\x80\x80z"},
    {"byte 26", "a\x1A" "b", "a→b", "a\x1A" "b"},
};

class EndToEndNames : public ::testing::TestWithParam<Name> {
 protected:
  TempDir dir;
  std::string input = dir.Write("input", "1");
};

TEST_P(EndToEndNames, MissingOutputNamesItInTheResultFileAndOnTheConsole) {
  const Name& name = GetParam();
  const std::string output = dir.Path(name.bytes);
  const std::string answer = dir.Write("answer", "1");
  const ProgramResult console = RunProgram(kChecker, {kChecker, input, output, answer});
  EXPECT_EQ(console.exit_status, 2);
  EXPECT_EQ(console.error_output, "PE Неверный формат вывода Отсутствует файл " + dir.Path(name.console) + " \r\n");

  const ProgramResult filed = RunProgram(kChecker, {kChecker, input, output, answer, dir.Path("result")});
  EXPECT_EQ(filed.exit_status, 0);
  EXPECT_EQ(dir.Read("result"), ".Result Number = 2\r\n.Result Description = " + Cp866Of("PE Неверный формат вывода") +
                                    "\r\n.Check Comments = " + Cp866Of("Отсутствует файл ") + dir.Path(name.cp866) +
                                    "\r\n");
}

TEST_P(EndToEndNames, MissingAnswerIsACheckerErrorNamingIt) {
  const Name& name = GetParam();
  const ProgramResult run =
      RunProgram(kChecker, {kChecker, input, dir.Write("output", "1"), dir.Path(name.bytes), dir.Path("result")});
  EXPECT_EQ(run.exit_status, 5);
  EXPECT_EQ(run.error_output, "ОШИБКА Неожиданный конец файла, ожидалось вещественное число (" +
                                  dir.Path(name.console) + ") \r\n");
}

TEST_P(EndToEndNames, ResultFileInAMissingDirectoryIsACheckerErrorNamingIt) {
  const Name& name = GetParam();
  const ProgramResult run = RunProgram(kChecker, {kChecker, input, dir.Write("output", "1"), dir.Write("answer", "1"),
                                                  dir.Path(name.bytes + "/result")});
  EXPECT_EQ(run.exit_status, 5);
  EXPECT_EQ(run.error_output,
            "ОШИБКА Невозможно создать файл с результатом проверки " + dir.Path(name.console + "/result") + " \r\n");
}

TEST_P(EndToEndNames, UsageShowsTheProgramsNameWithoutItsDirectories) {
  const Name& name = GetParam();
  const ProgramResult run = RunProgram(kChecker, {"D:\\" + name.bytes + "\\" + name.bytes + ".EXE", "only one"});
  EXPECT_EQ(run.exit_status, 5);
  EXPECT_EQ(run.error_output,
            "ОШИБКА Тестирующая программа должна вызываться со следующими параметрами:\r\n" + name.console +
                ".EXE <input file> <output file> <answer file> [<result file>] \r\n");
}

INSTANTIATE_TEST_SUITE_P(Names, EndToEndNames, ::testing::ValuesIn(kNames),
                         [](const ::testing::TestParamInfo<Name>& info) { return std::to_string(info.index); });

}  // namespace
