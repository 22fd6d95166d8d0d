#include "realcheck/check_stream.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <memory>
#include <string>
#include <vector>

#include "tests/support/child_process.h"

using namespace realcheck;

namespace {

// Reads every blank-separated token of a file through an input-role stream.
std::vector<std::string> TokensOf(const std::string& path) {
  auto stream = std::make_unique<CheckStream>();
  stream->Open(path.c_str(), RoleInput);
  std::vector<std::string> tokens;
  while (!stream->SeekEnd()) tokens.emplace_back(stream->ReadToken(CharSet{}, Blanks).View());
  return tokens;
}

TEST(CheckStreamTest, DeliversTokensUpToTheEndOfData) {
  struct Case {
    const char* what;
    std::string bytes;
    std::vector<std::string> tokens;
  } cases[] = {
      {"empty file", "", {}},
      {"only blanks and line ends", "  \t\r\n\r\n \n", {}},
      {"byte 26 ends the data", std::string("12\x1A" "34", 5), {"12"}},
      {"byte 26 first", std::string("\x1A" "34", 3), {}},
      {"CR LF line ends are blanks", " 3.5\r\n\r\n4\r\n", {"3.5", "4"}},
      {"form feed and vertical tab are token characters", "1\f2 3\v4", {"1\f2", "3\v4"}},
      {"NUL is a token character", std::string("a\0b c", 5), {std::string("a\0b", 3), "c"}},
      {"token at the end without a line end", "x", {"x"}},
  };
  TempDir dir;
  for (const Case& c : cases) {
    EXPECT_EQ(TokensOf(dir.Write("f", c.bytes)), c.tokens) << c.what;
  }
}

TEST(CheckStreamTest, ReadsAcrossBufferBoundaries) {
  TempDir dir;
  // Blanks reaching over the small first read and over several full buffers,
  // then a token that straddles a refill.
  std::string bytes = "first";
  bytes += std::string(CheckStream::kFirstReadSize - 2, ' ');
  bytes += "straddle";
  bytes += std::string(3 * CheckStream::kBufferSize + 17, '\n');
  bytes += "last";
  bytes += std::string(CheckStream::kBufferSize, '\t');
  EXPECT_EQ(TokensOf(dir.Write("f", bytes)), (std::vector<std::string>{"first", "straddle", "last"}));

  std::string ends_in_marker = std::string(CheckStream::kBufferSize * 2, ' ') + "\x1A" + "junk";
  EXPECT_EQ(TokensOf(dir.Write("g", ends_in_marker)), std::vector<std::string>{});
}

TEST(CheckStreamTest, SkipEndsAtTheFirstByteOutsideTheSetOrAtByte26) {
  const std::string a_to_the_first_read_end(CheckStream::kFirstReadSize + 10, 'a');
  struct Case {
    const char* what;
    std::string bytes;
    CharSet set;
    int current;  // the lookahead afterwards; -1 for the end of the data
  } cases[] = {
      {"byte 26 stops it even when the set holds it", std::string("aaa\x1A" "b", 5), CharSet{'a', EndMarker}, -1},
      {"the first byte outside the set", "aaab", CharSet{'a'}, 'b'},
      {"a lookahead outside the set stays", "baaa", CharSet{'a'}, 'b'},
      {"bytes in the set up to a refill", a_to_the_first_read_end + "b", CharSet{'a'}, 'b'},
      {"bytes in the set up to the end of the file", a_to_the_first_read_end, CharSet{'a'}, -1},
      {"the blanks' own scan", " \t\r\n" + std::string(CheckStream::kBufferSize, ' ') + "\fx", Blanks, '\f'},
  };
  TempDir dir;
  for (const Case& c : cases) {
    const std::string path = dir.Write("f", c.bytes);
    auto stream = std::make_unique<CheckStream>();
    stream->Open(path.c_str(), RoleInput);
    stream->Skip(c.set);
    EXPECT_EQ(stream->AtEnd() ? -1 : stream->CurrentChar(), c.current) << c.what;
  }
}

TEST(CheckStreamTest, OpenFetchesTheFirstByteAndMeasuresTheLength) {
  TempDir dir;
  const std::string path = dir.Write("f", "42\n");
  auto stream = std::make_unique<CheckStream>();
  stream->Open(path.c_str(), RoleAnswer);
  EXPECT_TRUE(stream->IsOpen());
  EXPECT_EQ(stream->Length(), 3);
  EXPECT_EQ(stream->Role(), RoleAnswer);
  EXPECT_EQ(stream->Name().View(), path);
  EXPECT_EQ(stream->NextChar(), '4');
  EXPECT_EQ(stream->NextChar(), '2');
  EXPECT_EQ(stream->CurrentChar(), '\n');
  stream->Close();
  EXPECT_FALSE(stream->IsOpen());
}

TEST(CheckStreamTest, AStreamNeverOpenedIsAnEmptyStream) {
  auto stream = std::make_unique<CheckStream>();
  EXPECT_FALSE(stream->IsOpen());
  EXPECT_TRUE(stream->AtEnd());
  EXPECT_TRUE(stream->SeekEnd());
  EXPECT_EQ(stream->ReadToken(CharSet{}, Blanks).View(), "");
}

// An input or answer file that could not be opened is no error while it is
// not used: a check may never read its input.
TEST(CheckStreamTest, AnInputOrAnswerFileThatCannotBeOpenedIsNoErrorUntilItIsUsed) {
  TempDir dir;
  for (StreamRole role : {RoleInput, RoleAnswer}) {
    const ChildResult child = RunInChild([&] {
      static CheckStream stream;
      stream.Open(dir.Path("missing").c_str(), role);
      _exit(stream.IsOpen() || stream.Length() != 0 ? 97 : 98);
    });
    EXPECT_EQ(child.exit_status, 98) << role;
    EXPECT_EQ(child.error_output, "") << role;
  }
}

// Opening the stream again, once the file is there, reads it.
TEST(CheckStreamTest, AFileThatCouldNotBeOpenedIsReadWhenOpenedAgain) {
  TempDir dir;
  const std::string path = dir.Path("late");
  const ChildResult child = RunInChild([&] {
    static CheckStream stream;
    stream.Open(path.c_str(), RoleAnswer);
    dir.Write("late", "7");
    stream.Open(path.c_str(), RoleAnswer);
    _exit(stream.ReadInteger() == 7 && stream.SeekEnd() ? 98 : 97);
  });
  EXPECT_EQ(child.exit_status, 98);
  EXPECT_EQ(child.error_output, "");
}

// Once used, such a file is a checker error whatever the operation, so that
// it can never be taken for an empty file: an empty answer accepts an empty
// output. The token reads end as on an empty file, by its unexpected end;
// every other operation, which an empty file would let through, names the
// file as missing or as one that cannot be opened.
TEST(CheckStreamTest, EveryOperationOnAFileThatCannotBeOpenedIsACheckerError) {
  TempDir dir;
  const std::string missing = dir.Path("missing");
  const std::string loop = dir.Path("loop");
  ASSERT_EQ(::symlink("loop", loop.c_str()), 0);
  using Operation = void (*)(CheckStream&);
  struct OperationCase {
    const char* name;
    Operation operation;
    std::string unexpected_end;  // empty: the file is named as absent
  } operations[] = {
      {"AtEnd", [](CheckStream& s) { s.AtEnd(); }, ""},
      {"SeekEnd", [](CheckStream& s) { s.SeekEnd(); }, ""},
      {"Skip", [](CheckStream& s) { s.Skip(Blanks); }, ""},
      {"SkipBlanks", [](CheckStream& s) { s.SkipBlanks(); }, ""},
      {"ReadToken", [](CheckStream& s) { s.ReadToken(Blanks, Blanks); }, ""},
      {"CurrentChar", [](CheckStream& s) { s.CurrentChar(); }, ""},
      {"NextChar", [](CheckStream& s) { s.NextChar(); }, ""},
      {"ReadReal", [](CheckStream& s) { s.ReadReal(); }, "Неожиданный конец файла, ожидалось вещественное число"},
      {"ReadInteger", [](CheckStream& s) { s.ReadInteger(); }, "Неожиданный конец файла, ожидалось целое число"},
      {"ReadWord", [](CheckStream& s) { s.ReadWord(); }, "Неожиданный конец файла, ожидалось слово"},
      {"Piece", [](CheckStream& s) { s.Piece(Blanks.Complement()); }, ""},
      {"TakePiece", [](CheckStream& s) { s.TakePiece(1); }, ""},
      {"AppendRun",
       [](CheckStream& s) {
         ShortText text;
         s.AppendRun(Blanks.Complement(), text);
       },
       ""},
      {"ReadByte26AsData, then AtEnd",
       [](CheckStream& s) {
         s.ReadByte26AsData();
         s.AtEnd();
       },
       ""},
      {"SkipToWord", [](CheckStream& s) { s.SkipToWord(); }, "Неожиданный конец файла, ожидалось слово"},
      {"ReadLongReal",
       [](CheckStream& s) {
         ShortText prefix;
         s.ReadLongReal(prefix);
       },
       "Неожиданный конец файла, ожидалось вещественное число"},
  };
  struct FileCase {
    const std::string& path;
    std::string absence;
  } files[] = {{missing, "Отсутствует файл "}, {loop, "Ошибка открытия файла "}};
  for (const FileCase& f : files) {
    for (StreamRole role : {RoleInput, RoleAnswer}) {
      for (const OperationCase& o : operations) {
        const ChildResult child = RunInChild([&] {
          static CheckStream stream;
          stream.Open(f.path.c_str(), role);
          o.operation(stream);
          _exit(98);
        });
        const std::string message = o.unexpected_end.empty() ? f.absence + f.path : o.unexpected_end + " (" + f.path + ")";
        const std::string what = std::string(o.name) + " on " + f.path + " in role " + std::to_string(role);
        EXPECT_EQ(child.exit_status, 5) << what;
        EXPECT_EQ(child.error_output, "ОШИБКА " + message + " \r\n") << what;
      }
    }
  }
}

// A stream opened again reads its new file from the start, whatever was left
// of the old one: read to its end, or stopped at a byte 26 with more in the
// buffer behind it.
TEST(CheckStreamTest, OpeningAgainReadsTheNewFileFromItsStart) {
  TempDir dir;
  const std::string ended = dir.Write("ended", std::string("a\x1A" "stale bytes", 13));
  const std::string other = dir.Write("other", "b c\n");
  auto stream = std::make_unique<CheckStream>();
  stream->Open(ended.c_str(), RoleInput);
  EXPECT_EQ(stream->ReadToken(Blanks, Blanks).View(), "a");
  EXPECT_TRUE(stream->SeekEnd());
  stream->Open(other.c_str(), RoleAnswer);
  EXPECT_EQ(stream->Role(), RoleAnswer);
  EXPECT_EQ(stream->Name().View(), other);
  EXPECT_EQ(stream->Length(), 4);
  EXPECT_EQ(stream->ReadToken(Blanks, Blanks).View(), "b");
  EXPECT_EQ(stream->ReadToken(Blanks, Blanks).View(), "c");
  EXPECT_TRUE(stream->SeekEnd());
  stream->Open(ended.c_str(), RoleInput);
  EXPECT_EQ(stream->ReadToken(Blanks, Blanks).View(), "a");
}

// Closing is done once: a second Close must not close the descriptor that
// another stream has been given since, and a closed stream reads as ended.
// The reader's second read would fail on a closed descriptor and end the
// run with a checker error.
TEST(CheckStreamTest, ClosingTwiceLeavesAnotherStreamsFileAlone) {
  TempDir dir;
  const std::string first = dir.Write("first", "1\n");
  const std::string second = dir.Write("second", "2 3\n");
  const ChildResult child = RunInChild([&] {
    static CheckStream closed;
    static CheckStream reader;
    closed.Open(first.c_str(), RoleInput);
    closed.Close();
    if (closed.IsOpen() || !closed.AtEnd()) _exit(98);
    reader.Open(second.c_str(), RoleInput);  // takes the descriptor just freed
    closed.Close();
    ShortText tokens;
    while (!reader.SeekEnd()) tokens.Append(reader.ReadToken(Blanks, Blanks).View()).Append(";");
    ReportVerdict(VerdictWrongAnswer, tokens);
  });
  EXPECT_EQ(child.exit_status, 1);
  EXPECT_EQ(child.error_output, "WA Неверный ответ 2;3; \r\n");
}

// Stream faults end the run; each case runs in a child with the report on the console.
struct FaultCase {
  const char* what;
  StreamRole role;
  std::string bytes;   // the file's contents; unused when `path` is set
  std::string path;    // a fixed path instead of a test file
  int exit_status;
  std::string text;    // the console report (UTF-8), with NAME standing for the file's name
};

ChildResult RunFault(const TempDir& dir, const FaultCase& c, std::string& name) {
  name = c.path.empty() ? dir.Write("file", c.bytes) : c.path;
  return RunInChild([&] {
    static CheckStream stream;
    stream.Open(name.c_str(), c.role);
    stream.ReadToken(Blanks, Blanks);
    stream.CurrentChar();
    _exit(98);
  });
}

TEST(CheckStreamTest, FaultsAreJudgedByTheStreamsRole) {
  const std::string token_255(255, 't');
  const std::string token_256(256, 't');
  const FaultCase cases[] = {
      {"read past the end, output", RoleOutput, "x", "", 5, "ОШИБКА Чтение после конца файла \r\n"},
      {"read past the end, answer", RoleAnswer, "x", "", 5, "ОШИБКА Чтение после конца файла (NAME) \r\n"},
      {"token of 255 is whole", RoleOutput, token_255, "", 5, "ОШИБКА Чтение после конца файла \r\n"},
      {"token of 256, output", RoleOutput, token_256 + " ", "", 2,
       "PE Неверный формат вывода Слишком длинная строка во входном файле \r\n"},
      {"token of 256, answer", RoleAnswer, token_256, "", 5,
       "ОШИБКА Слишком длинная строка во входном файле (NAME) \r\n"},
      {"first read fails, output", RoleOutput, "", "/proc/self/mem", 5, "ОШИБКА Ошибка чтения файла \r\n"},
      {"first read fails, input", RoleInput, "", "/proc/self/mem", 5,
       "ОШИБКА Ошибка чтения файла (/proc/self/mem) \r\n"},
      {"length open fails on a directory, output", RoleOutput, "", "/tmp", 5,
       "ОШИБКА Ошибка открытия файла /tmp \r\n"},
      {"length open fails on a directory, input", RoleInput, "", "/tmp", 5,
       "ОШИБКА Ошибка открытия файла /tmp \r\n"},
      {"missing output file", RoleOutput, "", "/nonexistent/out.txt", 2,
       "PE Неверный формат вывода Отсутствует файл /nonexistent/out.txt \r\n"},
  };
  TempDir dir;
  for (const FaultCase& c : cases) {
    std::string name;
    const ChildResult child = RunFault(dir, c, name);
    EXPECT_EQ(child.exit_status, c.exit_status) << c.what;
    EXPECT_EQ(child.error_output, Substitute(c.text, "NAME", name)) << c.what;
    EXPECT_EQ(child.standard_output, "") << c.what;
  }
}

// Test data that nobody may write (a read-only mount, files of another user)
// is read like any other file in every role. As root only an immutable file
// refuses writing.
TEST(CheckStreamTest, ReadOnlyFileIsReadInEveryRole) {
  TempDir dir;
  const std::string path = dir.Write("readonly", "1 2\n");
  const bool as_root = ::geteuid() == 0;
  if (as_root) {
    ASSERT_EQ(std::system(("chattr +i '" + path + "' 2>/dev/null").c_str()), 0)
        << "chattr +i is needed to make a file unwritable for root";
  } else {
    ASSERT_EQ(::chmod(path.c_str(), 0444), 0);
  }
  ASSERT_LT(::access(path.c_str(), W_OK), 0) << "the file must refuse writing";
  for (StreamRole role : {RoleInput, RoleOutput, RoleAnswer}) {
    auto stream = std::make_unique<CheckStream>();
    stream->Open(path.c_str(), role);
    EXPECT_TRUE(stream->IsOpen()) << role;
    EXPECT_EQ(stream->Length(), 4) << role;
    EXPECT_EQ(stream->ReadToken(Blanks, Blanks).View(), "1") << role;
    EXPECT_EQ(stream->ReadToken(Blanks, Blanks).View(), "2") << role;
  }
  if (as_root) {
    EXPECT_EQ(std::system(("chattr -i '" + path + "'").c_str()), 0);
  }
}

TEST(CheckStreamTest, LongPathsAreOpenedWholeAndCutOnlyInMessages) {
  TempDir dir;
  std::string relative;
  for (int level = 0; level < 6; ++level) {
    relative += std::string(60, static_cast<char>('a' + level)) + "/";
    ASSERT_EQ(::mkdir(dir.Path(relative).c_str(), 0755), 0);
  }
  const std::string path = dir.Write(relative + "output.txt", "7\n");
  ASSERT_GT(path.size(), 255u);
  auto stream = std::make_unique<CheckStream>();
  stream->Open(path.c_str(), RoleOutput);
  EXPECT_TRUE(stream->IsOpen());
  EXPECT_EQ(stream->Name().View(), path.substr(0, 255));
  EXPECT_EQ(stream->ReadToken(Blanks, Blanks).View(), "7");

  const std::string missing = path + ".missing";
  const ChildResult child = RunInChild([&] {
    static CheckStream output;
    output.Open(missing.c_str(), RoleOutput);
    _exit(98);
  });
  EXPECT_EQ(child.exit_status, 2);
  // The message is cut at 255 CP866 bytes, 17 of the text and 238 of the
  // name; the console line, a blank and the message cut at 255, then shows
  // 237 of them and no line end.
  EXPECT_EQ(child.error_output, "PE Неверный формат вывода Отсутствует файл " + missing.substr(0, 237));
}

}  // namespace
