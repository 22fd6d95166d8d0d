// Reading tokens of any length: pieces straight from a stream's buffer and
// where they end, taking them, the rest of a token for a quote, byte 26 read
// as data, the skip of the format's white space, and a real number of any
// length with its faults.

#include <gtest/gtest.h>
#include <unistd.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/real_reading.h"
#include "realcheck/check_stream.h"
#include "tests/support/child_process.h"

using namespace realcheck;

namespace {

constexpr CharSet kTokenBytes = Blanks.Complement();

std::unique_ptr<CheckStream> Opened(const std::string& path, StreamRole role = RoleInput) {
  auto stream = std::make_unique<CheckStream>();
  stream->Open(path.c_str(), role);
  return stream;
}

// Every token of the stream, each read piece by piece; `cut` counts the
// pieces that ended only where the buffered bytes did.
std::vector<std::string> TokensInPieces(CheckStream& stream, const CharSet& separators, int& cut) {
  std::vector<std::string> tokens;
  const CharSet token_bytes = separators.Complement();
  for (;;) {
    stream.Skip(separators);
    if (stream.AtEnd()) return tokens;
    std::string token;
    for (StreamPiece piece = stream.Piece(token_bytes); !piece.bytes.empty(); piece = stream.Piece(token_bytes)) {
      token += piece.bytes;
      if (!piece.ends_run) ++cut;
      stream.TakePiece(piece.bytes.size());
    }
    tokens.push_back(token);
  }
}

TEST(StreamPieceTest, TokensOfAnyLengthComeWholeAcrossTheBuffers) {
  TempDir dir;
  // A token across the small first read, one of several buffers, and one
  // that ends exactly where a buffer does.
  const std::string across(100, 'a');
  const std::string huge(3 * CheckStream::kBufferSize + 5, 'h');
  std::string bytes = std::string(CheckStream::kFirstReadSize - 50, ' ') + across + " " + huge + "\n";
  const std::size_t to_buffer_end = CheckStream::kFirstReadSize + 4 * CheckStream::kBufferSize - bytes.size();
  const std::string ends_at_buffer(to_buffer_end, 'e');
  bytes += ends_at_buffer + " last";
  auto stream = Opened(dir.Write("f", bytes));
  int cut = 0;
  EXPECT_EQ(TokensInPieces(*stream, Blanks, cut), (std::vector<std::string>{across, huge, ends_at_buffer, "last"}));
  EXPECT_GE(cut, 5);  // at least the buffers' ends inside the tokens
}

TEST(StreamPieceTest, APieceHoldsOnlyBytesOfItsSetAndNoByte26) {
  TempDir dir;
  auto stream = Opened(dir.Write("f", std::string("ab\x1A" "cd", 5)));
  EXPECT_TRUE(stream->Piece(CharSet{'x'}).bytes.empty());  // the lookahead is not in the set
  StreamPiece piece = stream->Piece(CharSet{'a', 'b', 'c', EndMarker});
  EXPECT_EQ(piece.bytes, "ab");
  EXPECT_TRUE(piece.ends_run);
  stream->TakePiece(piece.bytes.size());
  EXPECT_TRUE(stream->AtEnd());
  EXPECT_TRUE(stream->Piece(kTokenBytes).bytes.empty());
  stream->TakePiece(5);  // nothing to take
  EXPECT_TRUE(stream->AtEnd());
}

TEST(StreamPieceTest, TakingPartOfAPieceMovesTheLookaheadThere) {
  TempDir dir;
  auto stream = Opened(dir.Write("f", "abcdef gh"));
  const StreamPiece piece = stream->Piece(kTokenBytes);
  EXPECT_EQ(piece.bytes, "abcdef");
  stream->TakePiece(0);
  EXPECT_EQ(stream->CurrentChar(), 'a');
  stream->TakePiece(2);
  EXPECT_EQ(stream->CurrentChar(), 'c');
  EXPECT_EQ(stream->Piece(kTokenBytes).bytes, "cdef");
  stream->TakePiece(1000);  // never past the buffered bytes
  EXPECT_TRUE(stream->AtEnd());
}

TEST(StreamPieceTest, AppendRunFillsAQuoteUpTo255Bytes) {
  TempDir dir;
  const std::string long_token = std::string(CheckStream::kFirstReadSize - 3, 'x') + std::string(600, 'y');
  auto stream = Opened(dir.Write("f", "short next " + long_token));
  ShortText quote("<");
  stream->AppendRun(kTokenBytes, quote);
  EXPECT_EQ(quote.View(), "<short");
  EXPECT_EQ(stream->CurrentChar(), ' ');
  stream->Skip(Blanks);
  quote.Clear();
  stream->AppendRun(kTokenBytes, quote);
  EXPECT_EQ(quote.View(), "next");
  stream->Skip(Blanks);
  // Across the first read's end, and only up to the quote's room.
  for (std::size_t i = 0; i < CheckStream::kFirstReadSize - 20; ++i) stream->NextChar();
  quote.Clear();
  stream->AppendRun(kTokenBytes, quote);
  EXPECT_EQ(quote.View(), std::string(17, 'x') + std::string(238, 'y'));
  // Exactly the quoted bytes were taken: the rest of the token is left.
  std::size_t left = 0;
  for (StreamPiece piece = stream->Piece(kTokenBytes); !piece.bytes.empty(); piece = stream->Piece(kTokenBytes)) {
    left += piece.bytes.size();
    stream->TakePiece(piece.bytes.size());
  }
  EXPECT_EQ(left, 600u - 238u);
}

TEST(StreamPieceTest, Byte26ReadAsDataIsAnOrdinaryByte) {
  TempDir dir;
  const std::string bytes("\x1A" "a\x1A" "b \x1A\x1A\n", 8);
  auto plain = Opened(dir.Write("f", bytes));
  EXPECT_TRUE(plain->AtEnd());  // the data ends at the first byte
  // A stream stopped at the byte 26 goes on from it.
  plain->ReadByte26AsData();
  EXPECT_FALSE(plain->AtEnd());
  int cut = 0;
  EXPECT_EQ(TokensInPieces(*plain, Whitespace, cut),
            (std::vector<std::string>{std::string("\x1A" "a\x1A" "b", 4), std::string("\x1A\x1A", 2)}));

  // Kept when the stream is opened again; a stream ended otherwise stays ended.
  plain->Open(dir.Write("g", std::string("x\x1A", 2)).c_str(), RoleAnswer);
  EXPECT_EQ(plain->ReadToken(CharSet{}, Blanks).View(), std::string("x\x1A", 2));
  EXPECT_TRUE(plain->AtEnd());
  plain->ReadByte26AsData();
  EXPECT_TRUE(plain->AtEnd());

  auto never_opened = std::make_unique<CheckStream>();
  never_opened->ReadByte26AsData();
  EXPECT_TRUE(never_opened->AtEnd());
}

TEST(StreamPieceTest, WhitespaceIsSkippedAcrossBuffers) {
  TempDir dir;
  std::string bytes = "a";
  for (std::size_t i = 0; i < 2 * CheckStream::kBufferSize + 7; ++i) bytes += "\t\n\v\f\r "[i % 6];
  bytes += "b\v\fc\x1A" "d";
  auto stream = Opened(dir.Write("f", bytes));
  int cut = 0;
  EXPECT_EQ(TokensInPieces(*stream, Whitespace, cut), (std::vector<std::string>{"a", "b", "c"}));
}

// Runs of blanks of every short length, ending before, at and after the
// first read's end: the plain skip and the scan meet there.
TEST(StreamPieceTest, ShortRunsOfBlanksEndWhereverTheBufferDoes) {
  TempDir dir;
  for (std::size_t run = 1; run <= CheckStream::kPlainRun + 3; ++run) {
    for (std::size_t end = CheckStream::kFirstReadSize - run - 2; end <= CheckStream::kFirstReadSize + 2; ++end) {
      const std::string first(end - run, 'x');
      auto stream = Opened(dir.Write("f", first + std::string(run, ' ') + "y\r\n"));
      int cut = 0;
      ASSERT_EQ(TokensInPieces(*stream, Blanks, cut), (std::vector<std::string>{first, "y"})) << run << " " << end;
    }
  }
}

TEST(StreamPieceTest, SkipToWordEndsTheRunAtTheEndOfTheData) {
  TempDir dir;
  auto stream = Opened(dir.Write("f", " \r\n word"), RoleOutput);
  stream->SkipToWord();
  EXPECT_EQ(stream->CurrentChar(), 'w');
  const std::string path = dir.Write("g", " \r\n\x1A" "word");
  for (StreamRole role : {RoleOutput, RoleAnswer}) {
    const ChildResult child = RunInChild([&] {
      CheckStream& ended = role == RoleOutput ? OutputStream : AnswerStream;
      ended.Open(path.c_str(), role);
      ended.SkipToWord();
      _exit(98);
    });
    EXPECT_EQ(child.exit_status, role == RoleOutput ? 2 : 5);
    EXPECT_EQ(child.error_output, role == RoleOutput
                                      ? "PE Неверный формат вывода Неожиданный конец файла, ожидалось слово \r\n"
                                      : "ОШИБКА Неожиданный конец файла, ожидалось слово (" + path + ") \r\n");
  }
}

// A plain number the first read's end cuts anywhere, and one right at it:
// the part in the buffer is no whole token.
TEST(LongRealReadTest, NumbersCutByTheBufferEnd) {
  TempDir dir;
  const std::string number = "-1234567.8901234567";
  for (std::size_t cut = 0; cut <= number.size() + 1; ++cut) {
    // The first read ends `cut` bytes into the first number. The buffer held
    // blanks before, so that no byte beyond what was read can pass for the
    // number's end.
    auto stream = Opened(dir.Write("blanks", std::string(2 * CheckStream::kBufferSize, ' ')));
    EXPECT_TRUE(stream->SeekEnd());
    stream->Open(dir.Write("f", std::string(CheckStream::kFirstReadSize - cut, ' ') + number + " " + number + "\n").c_str(),
                 RoleInput);
    ShortText prefix;
    const Extended value = stream->ReadLongReal(prefix);
    EXPECT_EQ(value, ConvertReal(ScanReal(number)).value) << cut;
    EXPECT_EQ(prefix.View(), number) << cut;
    EXPECT_EQ(stream->ReadLongReal(prefix), ConvertReal(ScanReal(number)).value) << cut;
    EXPECT_TRUE(stream->SeekEnd()) << cut;
  }
  // Followed by a byte of the token the next read brings: no number.
  for (std::size_t cut = 0; cut <= 2; ++cut) {
    const std::string path = dir.Write("g", std::string(CheckStream::kFirstReadSize - number.size() - cut, ' ') +
                                                number + std::string(cut, '5') + "x\n");
    const ChildResult child = RunInChild([&] {
      OutputStream.Open(path.c_str(), RoleOutput);
      ShortText prefix;
      OutputStream.ReadLongReal(prefix);
      _exit(98);
    });
    EXPECT_EQ(child.exit_status, 2) << cut;
  }
}

TEST(LongRealReadTest, NumbersOfAnyLengthWithTheirFirstBytes) {
  TempDir dir;
  const std::string long_number = "1." + std::string(300, '0') + "1";
  const std::string huge_number = std::string(CheckStream::kBufferSize + 10, '0') + "2.5";
  auto stream = Opened(dir.Write("f", " 1.5\r\n" + long_number + " " + huge_number + "\n-0.25"));
  ShortText prefix;
  EXPECT_EQ(stream->ReadLongReal(prefix), ConvertReal(ScanReal("1.5")).value);
  EXPECT_EQ(prefix.View(), "1.5");
  EXPECT_EQ(stream->ReadLongReal(prefix), ConvertReal(ScanReal(long_number)).value);
  EXPECT_EQ(prefix.View(), long_number.substr(0, 255));
  EXPECT_EQ(stream->ReadLongReal(prefix), ConvertReal(ScanReal("2.5")).value);
  EXPECT_EQ(prefix.View(), std::string(255, '0'));
  EXPECT_EQ(stream->ReadLongReal(prefix), ConvertReal(ScanReal("-0.25")).value);
  EXPECT_TRUE(stream->SeekEnd());
}

// The first `count` characters of a UTF-8 text: a report cuts every text at
// 255 characters of its code page, one byte each.
std::string FirstCharacters(const std::string& utf8, std::size_t count) {
  std::size_t at = 0;
  for (std::size_t taken = 0; at < utf8.size() && taken < count; ++taken) {
    do ++at;
    while (at < utf8.size() && (static_cast<unsigned char>(utf8[at]) & 0xC0) == 0x80);
  }
  return utf8.substr(0, at);
}

TEST(LongRealReadTest, FaultsQuoteTheFirstBytes) {
  const std::string kExpected = "ожидалось вещественное число";
  struct Case {
    const char* what;
    std::string bytes;
    StreamRole role;
    std::string comment;  // NAME stands for the file's name
  } cases[] = {
      {"not a number", "1.5x", RoleOutput, "Вместо \"1.5x\" " + kExpected},
      {"not a number, answer", "-x", RoleAnswer, "Вместо \"-x\" " + kExpected + " (NAME)"},
      {"a long one", std::string(300, '7') + "x", RoleAnswer, "Вместо \"" + std::string(247, '7')},
      {"digits the steps overflow on", "0." + std::string(5000, '1'), RoleOutput,
       "Вместо \"0." + std::string(245, '1')},
      {"nothing left", " \r\n", RoleOutput, "Неожиданный конец файла, " + kExpected},
  };
  TempDir dir;
  for (const Case& c : cases) {
    const std::string path = dir.Write("file", c.bytes);
    const ChildResult child = RunInChild([&] {
      CheckStream& stream = c.role == RoleOutput ? OutputStream : AnswerStream;
      stream.Open(path.c_str(), c.role);
      ShortText prefix;
      stream.ReadLongReal(prefix);
      _exit(98);
    });
    const std::string description = c.role == RoleOutput ? "PE Неверный формат вывода" : "ОШИБКА";
    std::string line = " ";
    line += Substitute(c.comment, "NAME", path);
    line += " \r\n";
    EXPECT_EQ(child.exit_status, c.role == RoleOutput ? 2 : 5) << c.what;
    EXPECT_EQ(child.error_output, description + FirstCharacters(line, 255)) << c.what;
  }
}

}  // namespace
