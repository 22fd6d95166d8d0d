// The built checker on output that a contestant crafted: every byte value in
// a token, terminal escape sequences, byte 26 inside the data, files of
// blanks only, and tokens of the longest allowed length across a buffer
// boundary. Reports must carry the exact bytes in the result file and only
// printable glyphs on the console.

#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "realcheck/check_stream.h"
#include "tests/support/run_program.h"
#include "tests/support/test_files.h"

using namespace realcheck;

namespace {

const std::string kChecker = REALCHECK_PATH;
constexpr int kPresentationError = 2;
constexpr int kCheckerError = 5;

const std::string kPresentation = Cp866Of("PE Неверный формат вывода");
const std::string kError = Cp866Of("ОШИБКА");
const std::string kInstead = Cp866Of("Вместо \"");
const std::string kRealExpected = Cp866Of("\" ожидалось вещественное число");

std::string ResultFileOf(int code, const std::string& description, const std::string& comment) {
  return ".Result Number = " + std::to_string(code) + "\r\n.Result Description = " + description +
         "\r\n.Check Comments = " + comment + "\r\n";
}

class HostileInput : public ::testing::Test {
 protected:
  // Runs the checker on the given output and answer, without a result file
  // unless asked for; a missing input file changes nothing.
  ProgramResult Run(const std::string& output, const std::string& answer, bool with_result = false) {
    std::vector<std::string> arguments = {kChecker, dir.Path("input"), dir.Write("output", output),
                                          dir.Write("answer", answer)};
    if (with_result) arguments.push_back(dir.Path("result"));
    return RunProgram(kChecker, arguments);
  }

  // The console report as CP866 bytes, failing the test when it held anything
  // but screen glyphs and line ends (a control character of any kind: ESC,
  // BEL, C1 controls).
  std::string Console(const ProgramResult& run) {
    try {
      return Cp866OfScreenText(run.error_output);
    } catch (const std::exception& e) {
      ADD_FAILURE() << e.what();
      return {};
    }
  }

  TempDir dir;
};

// Every byte that can stand in a token: all but the four blanks and byte 26,
// which ends the data. Split in two so that each report holds the whole token.
std::vector<std::string> TokensOfEveryByte() {
  std::vector<std::string> tokens(2);
  for (int byte = 0; byte < 256; ++byte) {
    if (Blanks.Contains(static_cast<unsigned char>(byte)) || byte == EndMarker) continue;
    tokens[byte < 128 ? 0 : 1].push_back(static_cast<char>(byte));
  }
  return tokens;
}

TEST_F(HostileInput, MalformedTokensReachTheResultFileExactlyAndTheConsoleAsGlyphs) {
  std::vector<std::string> tokens = TokensOfEveryByte();
  tokens.push_back("1\x1b[2J");                              // clears the screen
  tokens.push_back("\x1b]52;c;SGVsbG8=\x07");               // writes the clipboard
  tokens.push_back("\x1b[31m\x1b]0;title\x1b\\\x9b" "2J");  // colour, window title, C1 CSI
  tokens.push_back(std::string("\0\0\0", 3));
  for (const std::string& token : tokens) {
    const std::string comment = kInstead + token + kRealExpected;
    ASSERT_LE(comment.size(), 255u);

    const ProgramResult to_console = Run(" " + token + "\r\n", "1");
    EXPECT_EQ(to_console.exit_status, kPresentationError);
    EXPECT_EQ(Console(to_console), kPresentation + " " + comment + " \r\n");

    const ProgramResult to_file = Run(token, "1", true);
    EXPECT_EQ(to_file.exit_status, 0);
    EXPECT_EQ(to_file.error_output, "");
    EXPECT_EQ(dir.Read("result"), ResultFileOf(kPresentationError, kPresentation, comment));

    // In the answer it is the jury's fault: always the console, naming the file.
    const ProgramResult from_answer = Run("1", token, true);
    EXPECT_EQ(from_answer.exit_status, kCheckerError);
    EXPECT_EQ(Console(from_answer), kError + " " + comment + " (" + dir.Path("answer") + ") \r\n");
  }
}

TEST_F(HostileInput, DataEndsAtByte26AndBlankFilesHoldNoNumber) {
  const std::string unexpected_end = Cp866Of("Неожиданный конец файла, ожидалось вещественное число");
  const std::string extra = Cp866Of("Лишняя информация в выходном файле");
  const std::size_t first_read = CheckStream::kFirstReadSize;
  const std::string many_blanks = std::string(3 * CheckStream::kBufferSize, ' ') + "\r\n\t";
  struct Case {
    const char* what;
    std::string output;
    std::string answer;
    int status;
    std::string console;  // CP866; ANSWER stands for the answer file's name
  } cases[] = {
      {"byte 26 after the number hides what follows", "3.5\x1a junk", "3.5", 0, "ok  \r\n"},
      {"byte 26 right after a first read of blanks", "3.5" + std::string(first_read - 3, ' ') + "\x1a" "junk", "3.5",
       0, "ok  \r\n"},
      {"byte 26 before anything", "\x1a" "3.5", "3.5", kPresentationError,
       kPresentation + " " + unexpected_end + " \r\n"},
      {"byte 26 in the answer", "3.5", "3.5\x1a" "junk", 0, "ok  \r\n"},
      {"extra output after blanks beyond several buffers", "3.5" + many_blanks + "4", "3.5", kPresentationError,
       kPresentation + " " + extra + " \r\n"},
      {"output of blanks only", many_blanks, "3.5", kPresentationError, kPresentation + " " + unexpected_end + " \r\n"},
      {"answer of blanks only", "3.5", many_blanks, kCheckerError,
       kError + " " + unexpected_end + " (ANSWER) \r\n"},
  };
  for (const Case& c : cases) {
    const ProgramResult run = Run(c.output, c.answer);
    EXPECT_EQ(run.exit_status, c.status) << c.what;
    const std::string expected = Substitute(c.console, "ANSWER", dir.Path("answer"));
    EXPECT_EQ(Console(run), expected) << c.what;
  }
}

TEST_F(HostileInput, LongestTokensAcrossTheFirstBufferBoundary) {
  const std::string too_long = Cp866Of("Слишком длинная строка во входном файле");
  // The token starts 100 bytes before the end of the first read, so it is
  // completed from the second one.
  const std::string lead(CheckStream::kFirstReadSize - 100, '\n');
  const std::string digits255(255, '7');
  const std::string digits256(256, '7');
  struct Case {
    const char* what;
    std::string output;
    std::string answer;
    int status;
    std::string console;
  } cases[] = {
      {"255 digits in both files", lead + digits255, lead + digits255 + "\n", 0, "ok  \r\n"},
      {"256 in the output", lead + digits256, digits255, kPresentationError, kPresentation + " " + too_long + " \r\n"},
      {"256 in the answer", digits255, lead + digits256, kCheckerError,
       kError + " " + too_long + " (" + dir.Path("answer") + ") \r\n"},
  };
  for (const Case& c : cases) {
    const ProgramResult run = Run(c.output, c.answer);
    EXPECT_EQ(run.exit_status, c.status) << c.what;
    EXPECT_EQ(Console(run), c.console) << c.what;
  }
}

}  // namespace
