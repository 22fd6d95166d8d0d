// Strict reading on streams: values at and around every bound on both of
// the integer reader's paths, exact real bounds, tokens and lines past the
// buffer's size, sequences and their checks, pipes that deliver a byte at a
// time, a stream read strictly and by its own operations, and the role
// rules. Each run happens in a forked child; a fault is its console report.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <stdexcept>
#include <functional>
#include <string>
#include <vector>

#include "framework/stream_access.h"
#include "realcheck/check_stream.h"
#include "realcheck/strict_stream.h"
#include "tests/support/child_process.h"
#include "tests/support/test_files.h"

using namespace realcheck;

namespace {

// Exit statuses the children are expected to end with. ReadStrictly ends a completed run with the
// first itself; the other two come from faults, 2 for the participant's output and 5 for the
// jury's files or a check's own misuse.
constexpr int kDone = 0;
constexpr int kPresentationError = 2;
constexpr int kCheckerError = 5;
// Each prefix ends in the space that separates it from the comment, so that cutting the prefix off
// leaves a message starting at its first word.
const std::string kPresentationPrefix = "PE Неверный формат вывода ";
const std::string kCheckerPrefix = "ОШИБКА ";
const std::string kReportEnd = " \r\n";

// A run of strict reads: the exit status, the fault's message (the console
// report's comment) and what the reads printed on standard output.
struct StrictRun {
  // Outcome replaces this at once; -1 matches none of the statuses expected here.
  int status = -1;
  std::string message;
  std::string printed;
};

// Reduces the console report to its comment, so that the tests can compare messages without the
// verdict around them. A run without a fault leaves an empty error output, hence an empty message,
// which several tests use as the sign of success.
StrictRun Outcome(const ChildResult& child) {
  StrictRun run{child.exit_status, "", child.standard_output};
  std::string report = child.error_output;
  for (const std::string& prefix : {kPresentationPrefix, kCheckerPrefix}) {
    // rfind with position 0 can match only at the start, so the prefix is cut where it opens the
    // report and left alone if the same words occur further in.
    if (report.rfind(prefix, 0) == 0) report.erase(0, prefix.size());
  }
  // The size is tested first: on a report shorter than the ending, the unsigned subtraction would
  // wrap and compare would throw for a position past the end.
  if (report.size() >= kReportEnd.size() && report.compare(report.size() - kReportEnd.size(), kReportEnd.size(),
                                                           kReportEnd) == 0) {
    report.erase(report.size() - kReportEnd.size());
  }
  run.message = report;
  return run;
}

// This mapping and the one in StrictOf must stay in step, since a test opens the stream through
// one and reads through the other. Any role besides output and answer falls to the input.
CheckStream& StreamOf(StreamRole role) {
  return role == RoleOutput ? OutputStream : role == RoleAnswer ? AnswerStream : InputStream;
}
StrictStream& StrictOf(StreamRole role) {
  return role == RoleOutput ? StrictOutput : role == RoleAnswer ? StrictAnswer : StrictInput;
}

// Opens the stream of `role` on a file of `bytes` and runs `read` on its
// strict stream in a child; a run that gets through ends with status 0.
StrictRun ReadStrictly(const std::string& bytes, const std::function<void(StrictStream&)>& read,
                       StreamRole role = RoleOutput) {
  // dir is declared here so that it lives until RunInChild has returned, which keeps the file in
  // place for as long as the child reads it.
  TempDir dir;
  const std::string path = dir.Write("file", bytes);
  return Outcome(RunInChild([&] {
    // The stream is opened inside the child, so the parent's global streams keep their state and
    // each run starts from an unopened one.
    StreamOf(role).Open(path.c_str(), role);
    read(StrictOf(role));
    // _exit skips the flushing of stdio buffers that a normal exit does, so anything printed
    // through stdout has to be pushed out first.
    std::fflush(stdout);
    // _exit also skips destructors and exit handlers, so the child neither destroys its copy of
    // the parent's objects, dir among them, nor goes on into the remaining tests.
    _exit(kDone);
  }));
}

// Unbuffered: a fault ends the child without flushing anything.
void Print(const std::string& text) {
  // A short or failed write ends the child with 97, a status no test expects, so lost output can't
  // pass for a result of the reads.
  if (::write(STDOUT_FILENO, text.data(), text.size()) != static_cast<ssize_t>(text.size())) _exit(97);
}
// The semicolon closes each value, so "1;2;" can't be mistaken for "12;".
void PrintValue(std::int64_t value) { Print(std::to_string(value) + ";"); }

// The colon is left to the caller, because the name of the value or the number of the element may
// stand between position and message: At(1, 1) + ", s: " as well as At(1, 1) + ": ".
std::string At(int line, int column) {
  return "Строка " + std::to_string(line) + ", столбец " + std::to_string(column);
}
// The bounds are taken as text, so the same helper serves 64-bit ranges and the 41-digit bounds of
// the big integer tests.
std::string IntegerRange(const std::string& low, const std::string& high) {
  return "ожидалось целое число от " + low + " до " + high;
}
// Bounds appear in the message as the check wrote them, so "-1e9" is expected back as "-1e9" and
// not as a converted number.
std::string RealRange(const std::string& low, const std::string& high) {
  return "ожидалось вещественное число от " + low + " до " + high;
}
// Control bytes as the console shows them, by the tests' own table.
std::string Shown(const std::string& bytes) {
  std::string shown;
  for (char byte : bytes) {
    // Without the cast a byte from 0x80 up would be negative where char is signed, and would then
    // count as below 0x20.
    const auto code = static_cast<unsigned char>(byte);
    // Only codes below 0x20 and 0x7F go through the glyph table; other bytes are passed on as they
    // are. A byte such as 0xB5, which the console shows as a glyph, therefore has to be spelled
    // out in the expected text instead of going through this helper.
    shown += code < 0x20 || code == 0x7F ? std::string(Cp866Glyph(code)) : std::string(1, byte);
  }
  return shown;
}
// Expects the token exactly as passed: where the report shortens a long one to its first 32 bytes
// and "...", the caller has to build that text itself.
std::string Found(const std::string& token) { return "найдено \"" + Shown(token) + "\""; }
// Blanks and the end of the file are reported in words, not in quotes, so they have their own
// texts beside Found.
const std::string kFoundSpace = "найден пробел";
const std::string kFoundLineFeed = "найден перевод строки";
const std::string kFoundEnd = "найден конец файла";
const std::string kFoundTab = "найдена табуляция";
const std::string kFoundCarriageReturn = "найден возврат каретки";
// Holds both halves of the message, since a CR LF pair where a line feed is due changes the
// expected part as well as the found one. A carriage return without a line feed after it is
// reported with kFoundCarriageReturn.
const std::string kCrLf = "ожидался перевод строки (LF), найдены возврат каретки и перевод строки (CR LF)";

// Integers at and around every bound, canonical and not.

struct IntegerCase {
  // Both bounds belong to the range: in [-5, 5] the tokens "-5" and "5" are accepted, "-6" and "6"
  // are not.
  std::int64_t low;
  std::int64_t high;
  std::string token;
  std::string result;  // the value printed, or the fault's message after "Строка 1, столбец 1: "
};

// These strings must stay above the table: objects of one file that need run-time initialization
// are built in the order of their definitions, and kIntegerCases copies these while it is built.
const std::string kMax = "9223372036854775807";
const std::string kMin = "-9223372036854775808";

// A fault of form with a message of its own wins over the range: "01000000000" is reported for its
// leading zero and not judged by its value, which lies inside the range. Malformed tokens such as
// "1e9" or "--5" get the range message instead. The 36-byte token shows the cut: its first 32
// bytes, then "...".
const IntegerCase kIntegerCases[] = {
    {1, 1000000000, "0", IntegerRange("1", "1000000000") + ", " + Found("0")},
    {1, 1000000000, "1", "1"},
    {1, 1000000000, "2", "2"},
    {1, 1000000000, "999999999", "999999999"},
    {1, 1000000000, "1000000000", "1000000000"},
    {1, 1000000000, "1000000001", IntegerRange("1", "1000000000") + ", " + Found("1000000001")},
    {1, 1000000000, "-1", IntegerRange("1", "1000000000") + ", " + Found("-1")},
    {1, 1000000000, "01", "ожидалось целое число без ведущих нулей, " + Found("01")},
    {1, 1000000000, "+1", "ожидалось целое число без знака \"+\", " + Found("+1")},
    {1, 1000000000, "01000000000", "ожидалось целое число без ведущих нулей, " + Found("01000000000")},
    {1, 1000000000, "+1000000000", "ожидалось целое число без знака \"+\", " + Found("+1000000000")},
    {1, 1000000000, "1e9", IntegerRange("1", "1000000000") + ", " + Found("1e9")},
    {1, 1000000000, "1000000000.0", IntegerRange("1", "1000000000") + ", " + Found("1000000000.0")},
    {1, 1000000000, "100000000000000000000000000000000000",
     IntegerRange("1", "1000000000") + ", " + Found(std::string(32, '0').replace(0, 1, "1") + "...")},
    {-5, 5, "-6", IntegerRange("-5", "5") + ", " + Found("-6")},
    {-5, 5, "-5", "-5"},
    {-5, 5, "-4", "-4"},
    {-5, 5, "-0", "ожидался ноль без знака \"-\", " + Found("-0")},
    {-5, 5, "0", "0"},
    {-5, 5, "00", "ожидалось целое число без ведущих нулей, " + Found("00")},
    {-5, 5, "-05", "ожидалось целое число без ведущих нулей, " + Found("-05")},
    {-5, 5, "4", "4"},
    {-5, 5, "5", "5"},
    {-5, 5, "6", IntegerRange("-5", "5") + ", " + Found("6")},
    {-5, 5, "--5", IntegerRange("-5", "5") + ", " + Found("--5")},
    {-5, 5, "-", IntegerRange("-5", "5") + ", " + Found("-")},
    {0, 0, "0", "0"},
    {0, 0, "1", IntegerRange("0", "0") + ", " + Found("1")},
    {0, 0, "-1", IntegerRange("0", "0") + ", " + Found("-1")},
    {INT64_MIN, INT64_MAX, kMax, kMax},
    {INT64_MIN, INT64_MAX, "9223372036854775806", "9223372036854775806"},
    {INT64_MIN, INT64_MAX, "9223372036854775808", IntegerRange(kMin, kMax) + ", " + Found("9223372036854775808")},
    {INT64_MIN, INT64_MAX, kMin, kMin},
    {INT64_MIN, INT64_MAX, "-9223372036854775807", "-9223372036854775807"},
    {INT64_MIN, INT64_MAX, "-9223372036854775809", IntegerRange(kMin, kMax) + ", " + Found("-9223372036854775809")},
    {INT64_MIN, INT64_MAX, "123456789012345678", "123456789012345678"},
    {INT64_MIN, INT64_MAX, "1234567890123456789", "1234567890123456789"},
    {INT64_MIN, INT64_MAX, "-1234567890123456789", "-1234567890123456789"},
    // Around the eight-digit words the fast path reads.
    {INT64_MIN, INT64_MAX, "1", "1"},
    {INT64_MIN, INT64_MAX, "1234567", "1234567"},
    {INT64_MIN, INT64_MAX, "12345678", "12345678"},
    {INT64_MIN, INT64_MAX, "-87654321", "-87654321"},
    {INT64_MIN, INT64_MAX, "987654321", "987654321"},
    {INT64_MIN, INT64_MAX, "1234567812345678", "1234567812345678"},
    {INT64_MIN, INT64_MAX, "-12345678123456789", "-12345678123456789"},
    {INT64_MIN, INT64_MAX, "999999999999999999", "999999999999999999"},
    {INT64_MIN, INT64_MAX, "-999999999999999999", "-999999999999999999"},
    {INT64_MIN, INT64_MAX, "1000000000000000000", "1000000000000000000"},
    {INT64_MIN, INT64_MAX, "09999999", "ожидалось целое число без ведущих нулей, " + Found("09999999")},
    {INT64_MIN, INT64_MAX, "12345678x", IntegerRange(kMin, kMax) + ", " + Found("12345678x")},
    {INT64_MIN, INT64_MAX, "1234567/", IntegerRange(kMin, kMax) + ", " + Found("1234567/")},
    {INT64_MIN, INT64_MAX, "12345678:", IntegerRange(kMin, kMax) + ", " + Found("12345678:")},
    {INT64_MIN, INT64_MAX, "1234567812345678~", IntegerRange(kMin, kMax) + ", " + Found("1234567812345678~")},
    // A byte whose low seven bits are a digit's: 0xB5 shows as its CP866 glyph.
    {INT64_MIN, INT64_MAX, "12345678\xB5", IntegerRange(kMin, kMax) + ", найдено \"12345678╡\""},
    {INT64_MIN, INT64_MAX, "1\xB5", IntegerRange(kMin, kMax) + ", найдено \"1╡\""},
    {INT64_MIN, INT64_MAX, "-0000000", "ожидалось целое число без ведущих нулей, " + Found("-0000000")},
    {INT64_MIN, INT64_MAX, "-00000000", "ожидалось целое число без ведущих нулей, " + Found("-00000000")},
    {-100, 100, "-100", "-100"},
    {-100, 100, "-101", IntegerRange("-100", "100") + ", " + Found("-101")},
    {INT64_MIN, INT64_MAX, "18446744073709551616", IntegerRange(kMin, kMax) + ", " + Found("18446744073709551616")},
    {INT64_MIN, INT64_MAX, "-0", "ожидался ноль без знака \"-\", " + Found("-0")},
    // Longer than any 64-bit value, its first twenty bytes one.
    {INT64_MIN, INT64_MAX, "-92233720368547758080", IntegerRange(kMin, kMax) + ", " + Found("-92233720368547758080")},
    {INT64_MIN, INT64_MAX, "922337203685477580700", IntegerRange(kMin, kMax) + ", " + Found("922337203685477580700")},

};

// The reader has a fast path for a short token followed by at least a few
// more bytes in its buffer, and a careful one otherwise: every case runs
// alone in its file (the careful path) and with bytes after it (the fast
// one), with the same result.
TEST(StrictIntegerReadTest, ValuesAtAndAroundEveryBound) {
  for (const IntegerCase& c : kIntegerCases) {
    // The two endings differ only in what follows the token's line feed: nothing, or 40 spaces
    // that leave the reader plenty of bytes past the token. ReadNewline takes one byte, so the
    // spaces stay unread and cause no fault.
    for (const std::string& after : {std::string("\n"), "\n" + std::string(40, ' ')}) {
      // The lambda may hold c by reference because ReadStrictly returns after the child has ended,
      // while c is still in scope.
      const StrictRun run = ReadStrictly(c.token + after, [&c](StrictStream& strict) {
        PrintValue(strict.ReadInteger(c.low, c.high));
        strict.ReadNewline();
      });
      // The exit status picks which text to compare, and a row can't pass by the wrong branch: a
      // token accepted by mistake prints its number, which differs from the fault message in the
      // row, and a wrongly refused one gives a message where a number is expected.
      const bool accepted = run.status == kDone;
      if (accepted) {
        EXPECT_EQ(run.printed, c.result + ";") << c.token << " in [" << c.low << ", " << c.high << "]";
      } else {
        EXPECT_EQ(run.status, kPresentationError) << c.token;
        EXPECT_EQ(run.message, At(1, 1) + ": " + c.result) << c.token << " in [" << c.low << ", " << c.high << "]";
      }
    }
  }
}

// Space, tab, CR, LF and the end of the file close a token. NUL, 0x1A and form feed don't: they
// belong to it and make it malformed. The byte's code is added in brackets when the token starts
// with a control byte, so "\x1A" gets "(байт 26)" and "12\x1A" does not.
TEST(StrictIntegerReadTest, TheTokenEndsOnlyAtABlankOrTheEnd) {
  struct Case {
    std::string bytes;
    std::string result;
  } cases[] = {
      {"12", "12;"},
      {"12 ", "12;"},
      {"12\t", "12;"},
      {"12\r", "12;"},
      {"12\n", "12;"},
      {std::string("12\0", 3), IntegerRange("1", "100") + ", " + Found(std::string("12\0", 3))},
      {"12\x1A", IntegerRange("1", "100") + ", " + Found("12\x1A")},
      {"12\x0C", IntegerRange("1", "100") + ", " + Found("12\x0C")},
      {"12,", IntegerRange("1", "100") + ", " + Found("12,")},
      {"", IntegerRange("1", "100") + ", " + kFoundEnd},
      {" 12", IntegerRange("1", "100") + ", " + kFoundSpace},
      {"\t12", IntegerRange("1", "100") + ", " + kFoundTab},
      {"\r\n12", IntegerRange("1", "100") + ", " + kFoundCarriageReturn},
      {"\x1A", IntegerRange("1", "100") + ", " + Found("\x1A") + " (байт 26)"},
      {std::string("\0", 1), IntegerRange("1", "100") + ", " + Found(std::string("\0", 1)) + " (байт 0)"},
      {"\x7F", IntegerRange("1", "100") + ", " + Found("\x7F") + " (байт 127)"},
      {"\x1F" "x", IntegerRange("1", "100") + ", " + Found("\x1Fx") + " (байт 31)"},
      {"~", IntegerRange("1", "100") + ", " + Found("~")},
  };
  for (const Case& c : cases) {
    // Nothing is read after the number, so the byte that ended the token isn't judged here. With
    // "\r\n12" the fault is a plain carriage return, as an integer and not a line feed was
    // expected.
    const StrictRun run = ReadStrictly(c.bytes, [](StrictStream& strict) { PrintValue(strict.ReadInteger(1, 100)); });
    if (run.status == kDone) {
      EXPECT_EQ(run.printed, c.result) << c.bytes;
    } else {
      EXPECT_EQ(run.message, At(1, 1) + ": " + c.result) << c.bytes;
    }
  }
}

// Reals: the form and bounds compared as decimals, with no rounding at a bound.

struct RealCase {
  // The bounds are texts because a binary number would already have rounded a bound such as 0.1
  // before the comparison.
  std::string low;
  std::string high;
  RealForm form;
  std::string token;
  std::string fault;  // empty: accepted
};

// The first form refuses a token without decimals, the second also takes an exponent, and the
// default one takes any number of decimals and no exponent.
constexpr RealForm kOneToThree{1, 3, false};
constexpr RealForm kAnyWithExponent{0, RealForm::kAnyDecimals, true};
constexpr RealForm kAny{};

// Several tokens lie closer to a bound than a double can tell: "0.30000000000000001" and "0.3"
// round to the same double, yet the first is out of range. "1.0000000000000001e9" is
// 1000000000.0000001 and so just above 1e9. Faults of form are reported before the range, while
// malformed tokens such as ".5" get the range message.
const RealCase kRealCases[] = {
    {"0", "1", kOneToThree, "0.0", ""},
    {"0", "1", kOneToThree, "0.000", ""},
    {"0", "1", kOneToThree, "0.001", ""},
    {"0", "1", kOneToThree, "0.999", ""},
    {"0", "1", kOneToThree, "1.0", ""},
    {"0", "1", kOneToThree, "1.000", ""},
    {"0", "1", kOneToThree, "1.001", RealRange("0", "1") + ", " + Found("1.001")},
    {"0", "1", kOneToThree, "-0.001", RealRange("0", "1") + ", " + Found("-0.001")},
    {"0", "1", kOneToThree, "-0.0", "ожидался ноль без знака \"-\", " + Found("-0.0")},
    {"0", "1", kOneToThree, "0.5000", "ожидалось цифр после точки: от 1 до 3, " + Found("0.5000")},
    {"0", "1", kOneToThree, "1", "ожидалось цифр после точки: от 1 до 3, " + Found("1")},
    {"0", "1", kOneToThree, "00.5", "ожидалось вещественное число без ведущих нулей, " + Found("00.5")},
    {"0", "1", kOneToThree, "+0.5", "ожидалось вещественное число без знака \"+\", " + Found("+0.5")},
    {"0", "1", kOneToThree, "5e-1", "ожидалось вещественное число без экспоненты, " + Found("5e-1")},
    {"0", "1", kOneToThree, ".5", RealRange("0", "1") + ", " + Found(".5")},
    {"0", "1", kOneToThree, "0.5.", RealRange("0", "1") + ", " + Found("0.5.")},
    {"0", "1", RealForm{2, 2, false}, "0.50", ""},
    {"0", "1", RealForm{2, 2, false}, "0.5", "ожидалось цифр после точки: 2, " + Found("0.5")},
    {"0", "1", RealForm{2, RealForm::kAnyDecimals, false}, "0.5",
     "ожидалось цифр после точки: не меньше 2, " + Found("0.5")},
    // A bound that no binary fraction holds is compared as written.
    {"0.1", "0.3", kAny, "0.1", ""},
    {"0.1", "0.3", kAny, "0.3", ""},
    {"0.1", "0.3", kAny, "0.30000000000000001", RealRange("0.1", "0.3") + ", " + Found("0.30000000000000001")},
    {"0.1", "0.3", kAny, "0.09999999999999999", RealRange("0.1", "0.3") + ", " + Found("0.09999999999999999")},
    {"0.1", "0.3", kAny, "0.300000000000000000000000000000", ""},
    {"-1e9", "1e9", kAnyWithExponent, "1e9", ""},
    {"-1e9", "1e9", kAnyWithExponent, "1000000000", ""},
    {"-1e9", "1e9", kAnyWithExponent, "1000000000.000001", RealRange("-1e9", "1e9") + ", " + Found("1000000000.000001")},
    {"-1e9", "1e9", kAnyWithExponent, "1.0000000000000001e9",
     RealRange("-1e9", "1e9") + ", " + Found("1.0000000000000001e9")},
    {"-1e9", "1e9", kAnyWithExponent, "-1.0e9", ""},
    {"-1e9", "1e9", kAnyWithExponent, "-1000000000.1", RealRange("-1e9", "1e9") + ", " + Found("-1000000000.1")},
    {"-1e9", "1e9", kAnyWithExponent, "999999999.99999999999", ""},
    {"-1e9", "1e9", kAnyWithExponent, "1E+9", ""},
    {"-1e9", "1e9", kAnyWithExponent, "2e99999999999999999999", RealRange("-1e9", "1e9") + ", " + Found("2e99999999999999999999")},
    {"-1e9", "1e9", kAnyWithExponent, "1e-99999999999999999999", ""},
    {"-1e9", "1e9", kAnyWithExponent, "1e18446744073709551616", RealRange("-1e9", "1e9") + ", " + Found("1e18446744073709551616")},
};

TEST(StrictRealReadTest, TheFormAndTheBoundsDecideExactly) {
  for (const RealCase& c : kRealCases) {
    const StrictRun run = ReadStrictly(c.token + "\n", [&c](StrictStream& strict) {
      // The value returned is dropped, as this test is about acceptance; ReadNewline then shows
      // that the token was consumed to its end.
      strict.ReadReal(c.low, c.high, c.form);
      strict.ReadNewline();
    });
    if (c.fault.empty()) {
      EXPECT_EQ(run.status, kDone) << c.token << ": " << run.message;
    } else {
      // Both are checked: the status proves that the fault was laid to the output, the message
      // that it was the fault expected at the token's first byte.
      EXPECT_EQ(run.status, kPresentationError) << c.token;
      EXPECT_EQ(run.message, At(1, 1) + ": " + c.fault) << c.token;
    }
  }
}

TEST(StrictRealReadTest, TheValueIsTheNumberRead) {
  const StrictRun run = ReadStrictly("12 -3\n", [](StrictStream& strict) {
    const Extended a = strict.ReadReal("-100", "100");
    strict.ReadSpace();
    const Extended b = strict.ReadReal("-100", "100");
    // Exact equality is right here, since small integers are held without rounding. Only the
    // outcome is printed, so the test needs no text form of Extended.
    Print(a == ExtendedFromInteger(12) ? "a;" : "not a;");
    Print(b == Negate(ExtendedFromInteger(3)) ? "b;" : "not b;");
  });
  EXPECT_EQ(run.status, kDone) << run.message;
  EXPECT_EQ(run.printed, "a;b;");
}

TEST(StrictRealReadTest, ATokenLongerThanAShortTextIsNoReal) {
  // The token is 302 bytes long and its value, about 0.11, lies between the bounds, so the refusal
  // comes from the length alone. It is still reported as a range fault, with the first 32 bytes
  // shown.
  const std::string token = "0." + std::string(300, '1');
  const StrictRun run = ReadStrictly(token, [](StrictStream& strict) { strict.ReadReal("0", "1"); });
  EXPECT_EQ(run.message, At(1, 1) + ": " + RealRange("0", "1") + ", " + Found(token.substr(0, 32) + "..."));
}

// Blanks and the end of the file: every byte counts, line and column from 1.

TEST(StrictBlanksTest, SpacesLineFeedsAndTheEndAreTakenOneByOne) {
  // One fixed sequence of reads for every row, fitting "1 2", an empty line and "3" on a line of
  // its own. Each faulty row departs from that text in one place, and the fault must name that
  // place.
  const auto read = [](StrictStream& strict) {
    PrintValue(strict.ReadInteger(0, 9));
    strict.ReadSpace();
    PrintValue(strict.ReadInteger(0, 9));
    strict.ReadNewline();
    strict.ReadNewline();
    PrintValue(strict.ReadInteger(0, 9));
    strict.ReadNewline();
    strict.ReadEndOfFile();
  };
  // No read skips anything: in "1  2" the first space is taken by ReadSpace and the integer then
  // meets the second one at column 3. In "\r\r\n" the first carriage return is followed by
  // another, not by a line feed, so it is reported as a lone carriage return and not as CR LF.
  struct Case {
    std::string bytes;
    std::string fault;
  } cases[] = {
      {"1 2\n\n3\n", ""},
      {"1  2\n\n3\n", At(1, 3) + ": " + IntegerRange("0", "9") + ", " + kFoundSpace},
      {"1\t2\n\n3\n", At(1, 2) + ": ожидался пробел, " + kFoundTab},
      {"1\n2\n\n3\n", At(1, 2) + ": ожидался пробел, " + kFoundLineFeed},
      {"1 2\r\n\n3\n", At(1, 4) + ": " + kCrLf},
      {"1 2\n\r\n3\n", At(2, 1) + ": " + kCrLf},
      {"1 2\r\r\n3\n", At(1, 4) + ": ожидался перевод строки, " + kFoundCarriageReturn},
      {"1 2\n3\n", At(2, 1) + ": ожидался перевод строки, " + Found("3")},
      {"1 2 \n\n3\n", At(1, 4) + ": ожидался перевод строки, " + kFoundSpace},
      {"1 2\n\n3", At(3, 2) + ": ожидался перевод строки, " + kFoundEnd},
      {"1 2\n\n3\n\n", At(4, 1) + ": ожидался конец файла, " + kFoundLineFeed},
      {"1 2\n\n3\n ", At(4, 1) + ": ожидался конец файла, " + kFoundSpace},
      {"1 2\n\n3\nx", At(4, 1) + ": ожидался конец файла, " + Found("x")},
      {"1 2\n\n3\n\x1A", At(4, 1) + ": ожидался конец файла, " + Found("\x1A") + " (байт 26)"},
      {"1 2\n\n3\n\x1A\x1A\x1A", At(4, 1) + ": ожидался конец файла, " + Found("\x1A\x1A\x1A") + " (байт 26)"},
      {std::string("1 2\n\n3\n\0", 8), At(4, 1) + ": ожидался конец файла, " + Found(std::string("\0", 1)) + " (байт 0)"},
      {"1 2\n\n3\x1A\n", At(3, 1) + ": " + IntegerRange("0", "9") + ", " + Found("3\x1A")},
      {"\n1 2\n\n3\n", At(1, 1) + ": " + IntegerRange("0", "9") + ", " + kFoundLineFeed},
      {"", At(1, 1) + ": " + IntegerRange("0", "9") + ", " + kFoundEnd},
  };
  for (const Case& c : cases) {
    // A row's expected fault is the first one met; the child ends there, so later reads in the
    // sequence don't run.
    const StrictRun run = ReadStrictly(c.bytes, read);
    if (c.fault.empty()) {
      EXPECT_EQ(run.status, kDone) << run.message;
      EXPECT_EQ(run.printed, "1;2;3;");
    } else {
      EXPECT_EQ(run.status, kPresentationError) << c.bytes;
      EXPECT_EQ(run.message, c.fault) << c.bytes;
    }
  }
}

TEST(StrictBlanksTest, ColumnsCountBytesAndLinesCountLineFeeds) {
  const StrictRun run = ReadStrictly("100 20000 3\n7 x\n", [](StrictStream& strict) {
    strict.ReadIntegers(3, 0, 100000);
    const StrictPosition at = strict.Position();
    Print(std::to_string(at.line) + ":" + std::to_string(at.column) + ";");
    strict.ReadInteger(0, 9);
    strict.ReadSpace();
    // The optional name goes into the message after the position. On the second line "7" is column
    // 1 and the space column 2, so the fault is at column 3.
    strict.ReadInteger(0, 9, "y");
  });
  EXPECT_EQ(run.printed, "2:1;");
  EXPECT_EQ(run.message, At(2, 3) + ", y: " + IntegerRange("0", "9") + ", " + Found("x"));
}

TEST(StrictBlanksTest, AFaultOfTheChecksOwnNamesThePositionItGives) {
  const StrictRun run = ReadStrictly("4 7\n", [](StrictStream& strict) {
    strict.ReadInteger(0, 9);
    strict.ReadSpace();
    // The position has to be taken before the read: afterwards it would be column 4, just past the
    // "7", and the fault would point behind the value it is about.
    const StrictPosition at = strict.Position();
    if (strict.ReadInteger(0, 9) % 2 != 0) strict.FailAt(at, ShortText("odd"));
  });
  EXPECT_EQ(run.message, At(1, 3) + ": odd");
}

// Tokens, fixed tokens and lines.

TEST(StrictTokenTest, FixedTokensAreComparedWhole) {
  // The whole token is compared and letter case counts, so neither a longer token that starts with
  // "YES" nor a shorter one passes. The fault stands at the token's start, not at the first byte
  // that differs.
  struct Case {
    std::string bytes;
    std::string fault;
  } cases[] = {
      {"YES\n", ""},
      {"YESS\n", At(1, 1) + ": ожидалось \"YES\", " + Found("YESS")},
      {"YE\n", At(1, 1) + ": ожидалось \"YES\", " + Found("YE")},
      {"yes\n", At(1, 1) + ": ожидалось \"YES\", " + Found("yes")},
      {"\nYES", At(1, 1) + ": ожидалось \"YES\", " + kFoundLineFeed},
  };
  for (const Case& c : cases) {
    const StrictRun run = ReadStrictly(c.bytes, [](StrictStream& strict) {
      strict.ReadFixedToken("YES");
      strict.ReadNewline();
    });
    // An empty message stands for success, since a fault always has a comment in these rows.
    EXPECT_EQ(run.message, c.fault) << c.bytes;
  }
}

TEST(StrictTokenTest, TokensAndLinesOfTheCallersLengthsAndCharacters) {
  // Used after the table, for reads whose set holds the space; the table's own rows are all read
  // over lowercase letters.
  const CharSet letters_and_space = LowercaseLetters | CharsOf(" ");
  // Where the fault points depends on its kind: a wrong length is reported at the start of the
  // token or line, a bad character at that character. So "abcdef" gives column 1 and "abC" column
  // 3. Faults found by the line feed that must follow carry no name "s", because they don't belong
  // to the value.
  struct Case {
    std::string bytes;
    bool line;
    std::string fault;
  } cases[] = {
      {"abc\n", false, ""},
      {"abc\n", true, ""},
      {"a\n", false, ""},
      {"abcde\n", false, ""},
      {"abcdef\n", false, At(1, 1) + ", s: ожидалось слово длины от 1 до 5, найдено слово длиннее 5"},
      {"abcdef\n", true, At(1, 1) + ", s: ожидалась строка длины от 1 до 5, найдена строка длиннее 5"},
      {"\n", false, At(1, 1) + ", s: ожидалось слово длины от 1 до 5, " + kFoundLineFeed},
      {"\n", true, At(1, 1) + ", s: ожидалась строка длины от 1 до 5, " + kFoundLineFeed},
      {"abC\n", false, At(1, 3) + ", s: ожидался допустимый символ, " + Found("C")},
      {"ab1c\n", true, At(1, 3) + ", s: ожидался допустимый символ, " + Found("1c")},
      {"ab c\n", false, At(1, 3) + ": ожидался перевод строки, " + kFoundSpace},
      {"ab c\n", true, At(1, 3) + ", s: ожидался допустимый символ, " + kFoundSpace},
      {"ab\tc\n", true, At(1, 3) + ", s: ожидался допустимый символ, " + kFoundTab},
      {"abc\r\n", true, At(1, 4) + ": " + kCrLf},
      {"abc\r\n", false, At(1, 4) + ": " + kCrLf},
      {"ab\rc\n", true, At(1, 3) + ": ожидался перевод строки, " + kFoundCarriageReturn},
      {"abc", true, At(1, 4) + ": ожидался перевод строки, " + kFoundEnd},
      {"ab\x1A\n", true, At(1, 3) + ", s: ожидался допустимый символ, " + Found("\x1A") + " (байт 26)"},
  };
  for (const Case& c : cases) {
    const StrictRun run = ReadStrictly(c.bytes, [&c](StrictStream& strict) {
      if (c.line) {
        // ReadLine takes the line feed itself, whereas ReadToken stops before it and needs
        // ReadNewline. Calling ReadNewline after ReadLine would ask for a second line feed. Both
        // return a length, which is printed as a number.
        PrintValue(static_cast<std::int64_t>(strict.ReadLine(LowercaseLetters, {1, 5}, "s")));
      } else {
        PrintValue(static_cast<std::int64_t>(strict.ReadToken(LowercaseLetters, {1, 5}, "s")));
        strict.ReadNewline();
      }
    });
    EXPECT_EQ(run.message, c.fault) << c.bytes << (c.line ? " as a line" : " as a token");
  }
  // A token ends at a blank even when its set holds one.
  const StrictRun token_with_space = ReadStrictly("ab b\n", [&letters_and_space](StrictStream& strict) {
    // Both tokens are read over the set with the space, yet the first one has length 2: the space
    // ends it and is left for ReadSpace.
    PrintValue(static_cast<std::int64_t>(strict.ReadToken(letters_and_space, {1, 5})));
    strict.ReadSpace();
    PrintValue(static_cast<std::int64_t>(strict.ReadToken(letters_and_space, {1, 5})));
    strict.ReadNewline();
  });
  EXPECT_EQ(token_with_space.message, "");
  EXPECT_EQ(token_with_space.printed, "2;1;");
  const StrictRun spaced = ReadStrictly("ab cd\n\n", [&letters_and_space](StrictStream& strict) {
    char held[20];
    // The text read is copied into a string and printed before held is used again by the next
    // read. The lower limit of 0 is what lets the second, empty line through.
    Print(std::string(strict.ReadLineInto(letters_and_space, {0, 20}, held)) + ";");
    Print(std::string(strict.ReadLineInto(letters_and_space, {0, 20}, held)) + ";");
    strict.ReadEndOfFile();
  });
  EXPECT_EQ(spaced.message, "");
  EXPECT_EQ(spaced.printed, "ab cd;;");
}

// Far longer than the stream's 256 KiB buffer: the limit, one past it, a
// bad byte beyond the first buffer, and the bytes held.
TEST(StrictTokenTest, LongTokensAtAndPastTheirLimit) {
  constexpr std::size_t kLimit = 1000000;
  std::string token(kLimit, 'a');
  // Every seventh byte gets a letter that depends on its place, such as 'h' at 7 and 'o' at 14, so
  // a piece lost, repeated or moved between buffer fills shows up in the comparison. A run of
  // equal letters would hide it.
  for (std::size_t i = 0; i < kLimit; i += 7) token[i] = static_cast<char>('a' + i % 26);
  // Static, so that the lambdas can use it without capturing it and a million bytes stay off the
  // stack. Each child works on its own copy of the memory, so the runs don't affect each other.
  static char held[kLimit];
  const StrictRun whole = ReadStrictly(token + "\n", [&token](StrictStream& strict) {
    const std::string_view read = strict.ReadTokenInto(LowercaseLetters, {1, kLimit}, held);
    Print(read == token ? "same;" : "different;");
    strict.ReadNewline();
    strict.ReadEndOfFile();
  });
  EXPECT_EQ(whole.message, "");
  EXPECT_EQ(whole.printed, "same;");

  const StrictRun as_line = ReadStrictly(token + "\n", [&token](StrictStream& strict) {
    // Least and greatest length are equal here, so the line must have exactly a million bytes, and
    // a count that is off by one in either direction would be a fault.
    Print(strict.ReadLineInto(LowercaseLetters, {kLimit, kLimit}, held) == token ? "same;" : "different;");
  });
  EXPECT_EQ(as_line.printed, "same;");

  // One byte more than the limit. The length fault points to the token's start even though it
  // shows only a million bytes later, so the position of the start must survive the buffer being
  // refilled.
  const StrictRun longer = ReadStrictly(token + "a\n", [](StrictStream& strict) {
    strict.ReadTokenInto(LowercaseLetters, {1, kLimit}, held);
  });
  EXPECT_EQ(longer.message, At(1, 1) + ": ожидалось слово длины от 1 до 1000000, найдено слово длиннее 1000000");

  std::string bad = token;
  // Index 300000 lies past the first 262144 bytes, so the bad byte is met after a refill. Columns
  // count from 1, which makes it column 300001.
  bad[300000] = 'A';
  const StrictRun bad_byte = ReadStrictly("x\n" + bad + "\n", [](StrictStream& strict) {
    strict.ReadFixedToken("x");
    strict.ReadNewline();
    strict.ReadLine(LowercaseLetters, {1, kLimit});
  });
  EXPECT_EQ(bad_byte.message, At(2, 300001) + ": ожидался допустимый символ, " + Found(bad.substr(300000, 32) + "..."));

  // Over every set, not only a run of byte values.
  const CharSet vowels = CharsOf("aeiou");
  const StrictRun scattered = ReadStrictly(std::string(500000, 'e') + "x\n", [&vowels](StrictStream& strict) {
    strict.ReadToken(vowels, {1, kLimit});
  });
  EXPECT_EQ(scattered.message, At(1, 500001) + ": ожидался допустимый символ, " + Found("x"));
  // 'b' lies between the vowels 'a' and 'e', so a check by the lowest and highest member of the
  // set would let it through.
  const StrictRun between = ReadStrictly(std::string(100, 'a') + "b\n", [&vowels](StrictStream& strict) {
    strict.ReadToken(vowels, {1, kLimit});
  });
  EXPECT_EQ(between.message, At(1, 101) + ": ожидался допустимый символ, " + Found("b"));

  // One run, several sets: each token is read over its own.
  const StrictRun sets = ReadStrictly("123 abc aei\n", [&vowels](StrictStream& strict) {
    PrintValue(static_cast<std::int64_t>(strict.ReadToken(DecimalDigits, {1, 5})));
    strict.ReadSpace();
    PrintValue(static_cast<std::int64_t>(strict.ReadToken(LowercaseLetters, {1, 5})));
    strict.ReadSpace();
    PrintValue(static_cast<std::int64_t>(strict.ReadToken(vowels, {1, 5})));
    strict.ReadNewline();
  });
  EXPECT_EQ(sets.message, "");
  EXPECT_EQ(sets.printed, "3;3;3;");
}

// The stream's first read takes 4096 bytes and every later one fills the
// whole buffer: numbers placed across the end of the second fill must be
// read whole, the bytes kept moved to the buffer's start.
TEST(StrictTokenTest, NumbersAcrossTheBuffersEnd) {
  // With the sizes given above this is 4096 + 262144 = 266240, the number of bytes the first two
  // fills take when both are complete.
  constexpr std::size_t kSecondFillEnd = CheckStream::kFirstReadSize + CheckStream::kBufferSize;
  for (std::size_t before = 1; before <= 24; ++before) {
    // The filler and its line feed end exactly `before` bytes ahead of the fill's end. With 1 only
    // the minus sign of "-987654321" is on the near side; with 24 the edge falls right before
    // "0.125", as both integers and their spaces take 10 + 1 + 12 + 1 bytes.
    const std::size_t filler = kSecondFillEnd - before - 1;
    const std::string bytes = std::string(filler, 'x') + "\n-987654321 123456789012 0.125 YES\n";
    const StrictRun run = ReadStrictly(bytes, [filler](StrictStream& strict) {
      // The exact length serves as a check that the filler was read whole, so that the numbers
      // after it start where the test means them to.
      strict.ReadToken(CharsOf("x"), {filler, filler});
      strict.ReadNewline();
      PrintValue(strict.ReadInteger(-1000000000, 0));
      strict.ReadSpace();
      PrintValue(strict.ReadInteger(0, 1000000000000));
      strict.ReadSpace();
      strict.ReadReal("0", "1", RealForm{3, 3, false});
      strict.ReadSpace();
      strict.ReadFixedToken("YES");
      strict.ReadNewline();
      strict.ReadEndOfFile();
    });
    EXPECT_EQ(run.status, kDone) << before << ": " << run.message;
    EXPECT_EQ(run.printed, "-987654321;123456789012;") << before;
    // The same edge with a fault after it: the column must be counted from the line's start
    // although bytes have been moved in the buffer. "1", "22" and "3x3" start at columns 1, 3 and
    // 6. Without a name the message gives the element's number.
    const StrictRun fault = ReadStrictly(std::string(filler, 'x') + "\n1 22 3x3\n", [filler](StrictStream& strict) {
      strict.ReadToken(CharsOf("x"), {filler, filler});
      strict.ReadNewline();
      strict.ReadIntegers(3, 0, 99);
    });
    EXPECT_EQ(fault.message, At(2, 6) + ", элемент 3: " + IntegerRange("0", "99") + ", " + Found("3x3")) << before;
  }
}

// The room is measured against the limit of 5, not against the token: "abc" would fit into the
// four bytes. So the mistake is reported on any input, as a checker error without a position even
// though the stream is the output.
TEST(StrictTokenTest, HeldRoomShorterThanTheLimitIsTheChecksFault) {
  const StrictRun run = ReadStrictly("abc\n", [](StrictStream& strict) {
    char held[4];
    strict.ReadTokenInto(LowercaseLetters, {1, 5}, held);
  });
  EXPECT_EQ(run.status, kCheckerError);
  EXPECT_EQ(run.message, "Недостаточно места для чтения");
}

// Big integers.

TEST(StrictBigIntegerTest, DigitStringsComparedExactly) {
  // high is 10 to the power of 40, 41 digits long and far beyond 64 bits, so neither the bounds
  // nor most of the tokens have an integer type to be compared in.
  const std::string high = "1" + std::string(40, '0');
  // high.substr(0, 40) + "1" is one more than the bound and has the same length, so just the last
  // digit tells them apart. high + "0" is already too long. Their messages are alike, because only
  // the first 32 bytes are shown.
  struct Case {
    std::string token;
    std::string fault;
  } cases[] = {
      {high, ""},
      {std::string(40, '9'), ""},
      {"-" + high, ""},
      {"0", ""},
      {high.substr(0, 40) + "1", IntegerRange("-" + high, high) + ", " + Found(high.substr(0, 32) + "...")},
      {high + "0", IntegerRange("-" + high, high) + ", " + Found(high.substr(0, 32) + "...")},
      {"-" + high + "0", IntegerRange("-" + high, high) + ", " + Found(("-" + high).substr(0, 32) + "...")},
      {"0" + high, "ожидалось целое число без ведущих нулей, " + Found(("0" + high).substr(0, 32) + "...")},
      {"-0", "ожидался ноль без знака \"-\", " + Found("-0")},
      {"+1", "ожидалось целое число без знака \"+\", " + Found("+1")},
      {"12x", IntegerRange("-" + high, high) + ", " + Found("12x")},
  };
  for (const Case& c : cases) {
    const StrictRun run = ReadStrictly(c.token + "\n", [&high](StrictStream& strict) {
      // The view is copied into a string within the same expression, while the object
      // ReadBigInteger returned still exists.
      Print(std::string(strict.ReadBigInteger("-" + high, high).View()) + ";");
    });
    if (c.fault.empty()) {
      EXPECT_EQ(run.printed, c.token + ";") << run.message;
    } else {
      EXPECT_EQ(run.message, At(1, 1) + ": " + c.fault) << c.token;
    }
  }
}

TEST(StrictBigIntegerTest, LongerThanTheLongestBoundIsOutOfRange) {
  // The bound has 254 nines and the token one more, so the token must be refused by its length.
  // The second run shows that a token equal to this bound still fits and comes back whole.
  const std::string high(254, '9');
  const StrictRun run = ReadStrictly(high + "9\n", [&high](StrictStream& strict) {
    strict.ReadBigInteger("0", high);
    strict.ReadNewline();
  });
  EXPECT_EQ(run.status, kPresentationError);
  // Only the start of the message is compared, through rfind at position 0; the rest would have to
  // repeat the bound of 254 digits.
  EXPECT_EQ(run.message.rfind(At(1, 1) + ": ожидалось целое число от 0 до 999", 0), 0u) << run.message;
  const StrictRun longest = ReadStrictly(high + "\n", [&high](StrictStream& strict) {
    Print(strict.ReadBigInteger("0", high).View() == high ? "same;" : "different;");
    strict.ReadNewline();
  });
  EXPECT_EQ(longest.printed, "same;") << longest.message;
}

// Sequences.

TEST(StrictSequenceTest, ValuesOnOneLineSeparatedBySingleSpaces) {
  struct Case {
    std::string bytes;
    std::string result;
  } cases[] = {
      {"1 2 3\n", "1;2;3;"},
      {"1 2 3", At(1, 6) + ": ожидался перевод строки, " + kFoundEnd},
      {"1 2\n", At(1, 4) + ": ожидался пробел, " + kFoundLineFeed},
      {"1 2 3 4\n", At(1, 6) + ": ожидался перевод строки, " + kFoundSpace},
      {"1 2 30\n", At(1, 5) + ", a[3]: " + IntegerRange("1", "9") + ", " + Found("30")},
      {"1 2 -0\n", At(1, 5) + ", a[3]: ожидался ноль без знака \"-\", " + Found("-0")},
  };
  for (const Case& c : cases) {
    const StrictRun run = ReadStrictly(c.bytes, [](StrictStream& strict) {
      std::int64_t values[3];
      // The length of the array sets how many values are read, and the line feed after them is
      // part of the read: "1 2 3" without one is a fault at column 6. Elements are numbered from 1
      // in messages, so the last is a[3].
      strict.ReadIntegers(values, 1, 9, Order::kAny, "a");
      for (std::int64_t value : values) PrintValue(value);
    });
    EXPECT_EQ(run.status == kDone ? run.printed : run.message, c.result) << c.bytes;
  }
  const StrictRun empty = ReadStrictly("\n", [](StrictStream& strict) {
    // No values still means a line: the line feed alone is taken, as ReadEndOfFile confirms after
    // it.
    strict.ReadIntegers(std::span<std::int64_t>(), 1, 9);
    strict.ReadEndOfFile();
  });
  EXPECT_EQ(empty.status, kDone) << empty.message;
}

// The message quotes the preceding value and the relation that was broken. For "3 -1 0" in
// non-increasing order the third value, 0, is greater than -1, so the fault stands at column 6,
// where the 0 is.
TEST(StrictSequenceTest, OrdersAreCheckedAtTheValueThatBreaksThem) {
  struct Case {
    Order order;
    std::string bytes;
    std::string fault;
  } cases[] = {
      {Order::kNonDecreasing, "1 1 2\n", ""},
      {Order::kNonDecreasing, "1 3 2\n", At(1, 5) + ", элемент 3: ожидалось число не меньше 3, " + Found("2")},
      {Order::kIncreasing, "1 2 3\n", ""},
      {Order::kIncreasing, "1 22 22\n", At(1, 6) + ", элемент 3: ожидалось число больше 22, " + Found("22")},
      {Order::kNonIncreasing, "3 3 -1\n", ""},
      {Order::kNonIncreasing, "3 -1 0\n", At(1, 6) + ", элемент 3: ожидалось число не больше -1, " + Found("0")},
      {Order::kDecreasing, "3 2 1\n", ""},
      {Order::kDecreasing, "3 3 1\n", At(1, 3) + ", элемент 2: ожидалось число меньше 3, " + Found("3")},
      {Order::kAny, "3 3 3\n", ""},
  };
  for (const Case& c : cases) {
    // Called with a count and no array, so the order has to be checked while reading, without the
    // values being kept for the caller.
    const StrictRun run = ReadStrictly(c.bytes, [&c](StrictStream& strict) { strict.ReadIntegers(3, -100, 100, c.order); });
    EXPECT_EQ(run.message, c.fault) << c.bytes;
  }
  const StrictRun reals = ReadStrictly("0.5 0.50 0.499\n", [](StrictStream& strict) {
    Extended values[3];
    // "0.5" and "0.50" are equal, which non-decreasing order allows. The fault at the third value
    // quotes its predecessor as it was written, "0.50", not as a number printed anew.
    strict.ReadReals(values, "0", "1", RealForm{}, Order::kNonDecreasing, "p");
  });
  EXPECT_EQ(reals.message, At(1, 10) + ", p[3]: ожидалось число не меньше 0.50, " + Found("0.499"));
}

// With several repeats the one reported is the first in reading order, not the smallest value: in
// "1 2 3 2 1" it is the 2 at a[4], though the 1 repeats as well. The element named beside it is
// the earlier one with the same value.
TEST(StrictSequenceTest, ARepeatIsReportedWhereItStandsWithTheElementItRepeats) {
  struct Case {
    std::string bytes;
    std::string result;
  } cases[] = {
      {"10 200 3 7 9\n", "3;7;9;10;200;"},
      {"10 200 3 200 7\n", At(1, 10) + ", a[4]: ожидалось число, не равное элементу 2, " + Found("200")},
      {"5 6 5 6 6\n", At(1, 5) + ", a[3]: ожидалось число, не равное элементу 1, " + Found("5")},
      {"1 2 3 2 1\n", At(1, 7) + ", a[4]: ожидалось число, не равное элементу 2, " + Found("2")},
      {"-7 100 -7 100 3\n", At(1, 8) + ", a[3]: ожидалось число, не равное элементу 1, " + Found("-7")},
      {"9 9 9 9 9\n", At(1, 3) + ", a[2]: ожидалось число, не равное элементу 1, " + Found("9")},
  };
  for (const Case& c : cases) {
    const StrictRun run = ReadStrictly(c.bytes, [](StrictStream& strict) {
      std::int64_t values[5];
      std::int64_t sorted[5];
      // Takes two arrays of the caller's: values for the numbers read and sorted for the same
      // numbers in ascending order, which is the one printed. The sorted copy must not cost the
      // original places, since a repeat is reported by its position in the line.
      strict.ReadDistinctIntegers(values, sorted, -1000, 1000, "a");
      for (std::int64_t value : sorted) PrintValue(value);
    });
    EXPECT_EQ(run.status == kDone ? run.printed : run.message, c.result) << c.bytes;
  }
}

TEST(StrictSequenceTest, PermutationsOfOneToN) {
  struct Case {
    std::string bytes;
    std::string result;
  } cases[] = {
      {"3 1 4 2\n", "3;1;4;2;"},
      {"1 2 3 4\n", "1;2;3;4;"},
      {"3 1 3 2\n", At(1, 5) + ", q[3]: ожидалось число, не равное элементу 1, " + Found("3")},
      {"4 4 4 4\n", At(1, 3) + ", q[2]: ожидалось число, не равное элементу 1, " + Found("4")},
      {"1 2 3 5\n", At(1, 7) + ", q[4]: " + IntegerRange("1", "4") + ", " + Found("5")},
      {"0 1 2 3\n", At(1, 1) + ", q[1]: " + IntegerRange("1", "4") + ", " + Found("0")},
  };
  for (const Case& c : cases) {
    const StrictRun run = ReadStrictly(c.bytes, [](StrictStream& strict) {
      std::int64_t values[4];
      // The range follows from the array: four values must lie between 1 and 4 and differ. The
      // range is checked as well as the repeats, so "1 2 3 5", whose values all differ, fails at
      // the 5.
      strict.ReadPermutation(values, "q");
      for (std::int64_t value : values) PrintValue(value);
    });
    EXPECT_EQ(run.status == kDone ? run.printed : run.message, c.result) << c.bytes;
  }
}

// Each run misuses the interface on input that is itself well formed, and the result is a checker
// error even though the stream is the participant's output. The messages have no line or column,
// because the fault isn't in the file.
TEST(StrictSequenceTest, TheChecksOwnFaultsAreCheckerErrors) {
  const StrictRun room = ReadStrictly("1 2\n", [](StrictStream& strict) {
    std::int64_t values[2];
    std::int64_t sorted[1];
    // Two values need two places in both arrays; sorted has one. The call is refused although "1
    // 2" holds no repeat.
    strict.ReadDistinctIntegers(values, sorted, 0, 9);
  });
  EXPECT_EQ(room.status, kCheckerError);
  EXPECT_EQ(room.message, "Недостаточно места для чтения");
  const StrictRun range = ReadStrictly("1\n", [](StrictStream& strict) { strict.ReadInteger(5, 4); });
  EXPECT_EQ(range.status, kCheckerError);
  EXPECT_EQ(range.message, "Неверные границы проверки 5 4");
  const StrictRun real = ReadStrictly("1\n", [](StrictStream& strict) { strict.ReadReal("0", "1x"); });
  EXPECT_EQ(real.message, "Неверные границы проверки 0 1x");
  // "01" has a leading zero, so it is refused as a bound of a big integer, though its value 1 is
  // below 5.
  const StrictRun big = ReadStrictly("1\n", [](StrictStream& strict) { strict.ReadBigInteger("01", "5"); });
  EXPECT_EQ(big.message, "Неверные границы проверки 01 5");
  // A fixed token of 256 bytes is over the length the reader allows and is refused as a wrong
  // length, not reported as a mismatch with "1".
  const StrictRun fixed = ReadStrictly("1\n", [](StrictStream& strict) { strict.ReadFixedToken(std::string(256, 'y')); });
  EXPECT_EQ(fixed.status, kCheckerError);
  EXPECT_EQ(fixed.message, "Неверные границы длины");
  const StrictRun lengths = ReadStrictly("abc\n", [](StrictStream& strict) { strict.ReadToken(LowercaseLetters, {5, 4}); });
  EXPECT_EQ(lengths.message, "Неверные границы длины");
}

// Roles: the output's faults are presentation errors, the jury's files'
// checker errors that name the file.
TEST(StrictRoleTest, FaultsAreJudgedByTheStreamsRole) {
  for (StreamRole role : {RoleInput, RoleAnswer}) {
    // Written out instead of using ReadStrictly, because the expected message ends with the file's
    // path, which that helper keeps to itself.
    TempDir dir;
    const std::string path = dir.Write("jury", "1  2\n");
    const StrictRun run = Outcome(RunInChild([&] {
      StreamOf(role).Open(path.c_str(), role);
      StrictOf(role).ReadInteger(0, 9);
      StrictOf(role).ReadSpace();
      // This read meets the second space at column 3 and ends the child, so the _exit below would
      // be reached only if the fault went missing, and the status check would then fail.
      StrictOf(role).ReadInteger(0, 9);
      _exit(kDone);
    }));
    EXPECT_EQ(run.status, kCheckerError);
    EXPECT_EQ(run.message, At(1, 3) + ": " + IntegerRange("0", "9") + ", " + kFoundSpace + " (" + path + ")");
  }
}

// A stream read strictly and by its own operations.

TEST(StrictMixedTest, TheStreamReadsOnAfterTheStrictReads) {
  const StrictRun run = ReadStrictly("5\nextra words\n", [](StrictStream& strict) {
    PrintValue(strict.ReadInteger(0, 9));
    strict.ReadNewline();
    // ReadStrictly opened OutputStream, and the strict stream reads from that same stream, so the
    // stream's own operations must go on right after the last byte read strictly. The last SeekEnd
    // says "end" with a line feed still unread, so it passes over blanks.
    Print(OutputStream.SeekEnd() ? "end;" : "more;");
    Print(std::string(OutputStream.ReadWord().View()) + ";");
    Print(std::string(OutputStream.ReadWord().View()) + ";");
    Print(OutputStream.SeekEnd() ? "end;" : "more;");
  });
  EXPECT_EQ(run.printed, "5;more;extra;words;end;");
}

// Unlike ReadEndOfFile, the accepted verdict tolerates blanks after the answer, as "5\n\n  \n"
// shows, but turns anything else into a presentation error. For that it has to see exactly the
// bytes the strict read left: in "5 x" the "x" is found behind a space.
TEST(StrictMixedTest, AnAcceptedReportSeesWhatTheStrictReadsLeft) {
  struct Case {
    std::string bytes;
    int status;
    std::string report;
  } cases[] = {
      {"5\n", 0, "ok  \r\n"},
      {"5", 0, "ok  \r\n"},
      {"5\n\n  \n", 0, "ok  \r\n"},
      {"5\nx", 2, "PE Неверный формат вывода Лишняя информация в выходном файле \r\n"},
      {"5 x", 2, "PE Неверный формат вывода Лишняя информация в выходном файле \r\n"},
  };
  for (const Case& c : cases) {
    TempDir dir;
    const std::string path = dir.Write("output", c.bytes);
    const ChildResult child = RunInChild([&] {
      OutputStream.Open(path.c_str(), RoleOutput);
      StrictOutput.ReadInteger(0, 9);
      // The comment is empty, which is why the expected report has two spaces after "ok". The raw
      // error output is compared, as the verdict's own words are what this test checks.
      ReportVerdict(VerdictOk, ShortText());
    });
    EXPECT_EQ(child.exit_status, c.status) << c.bytes;
    EXPECT_EQ(child.error_output, c.report) << c.bytes;
  }
}

TEST(StrictMixedTest, AfterTheStreamsOwnReadsThePositionsAreUnknown) {
  const StrictRun run = ReadStrictly("1 2 3\n", [](StrictStream& strict) {
    PrintValue(strict.ReadInteger(0, 9));
    // The stream's own read skips the space and takes the "2", and the strict stream hasn't
    // counted those bytes. Strict reading goes on from there with correct values, but the fault at
    // the end carries no line and column.
    PrintValue(OutputStream.ReadInteger());
    strict.ReadSpace();
    PrintValue(strict.ReadInteger(0, 9));
    strict.ReadSpace();
  });
  EXPECT_EQ(run.printed, "1;2;3;");
  EXPECT_EQ(run.message, "ожидался пробел, " + kFoundLineFeed);
}

TEST(StrictMixedTest, StrictReadsBeginWhereTheStreamStands) {
  const StrictRun run = ReadStrictly("12 34\n", [](StrictStream& strict) {
    // The stream is used before its first strict read, so the strict stream starts counting at the
    // space: that is column 1, "34" takes columns 2 and 3, and the line feed is column 4.
    PrintValue(OutputStream.ReadInteger());
    strict.ReadSpace();
    PrintValue(strict.ReadInteger(0, 99));
    strict.ReadSpace();
  });
  EXPECT_EQ(run.printed, "12;34;");
  // Counted from where the strict stream began: the blank after "12".
  EXPECT_EQ(run.message, At(1, 4) + ": ожидался пробел, " + kFoundLineFeed);
}

TEST(StrictMixedTest, AStreamClosedInBetweenReadsAsEnded) {
  const StrictRun run = ReadStrictly("1 2\n", [](StrictStream& strict) {
    PrintValue(strict.ReadInteger(0, 9));
    // After the close the unread " 2" is gone for the strict stream too: the end of the file is
    // accepted, and the next read finds the end. Its message has no position.
    OutputStream.Close();
    strict.ReadEndOfFile();
    Print("ended;");
    strict.ReadSpace();
  });
  EXPECT_EQ(run.printed, "1;ended;");
  EXPECT_EQ(run.message, "ожидался пробел, " + kFoundEnd);
}

// After the line feed no byte is left, yet AtEnd still says no: the end is known only once
// something has looked for it, which ReadEndOfFile does. Between the number and the line feed the
// answer is "more" because a byte remains.
TEST(StrictMixedTest, TheStreamIsAtItsEndOnceTheStrictReadsAre) {
  const StrictRun run = ReadStrictly("7\n", [](StrictStream& strict) {
    strict.ReadInteger(0, 9);
    Print(OutputStream.AtEnd() ? "end;" : "more;");
    strict.ReadNewline();
    Print(OutputStream.AtEnd() ? "end;" : "more;");
    strict.ReadEndOfFile();
    Print(OutputStream.AtEnd() ? "end;" : "more;");
  });
  EXPECT_EQ(run.printed, "more;more;end;");
}

TEST(StrictMixedTest, AStreamThatIsNotOpenReadsAsEmpty) {
  const StrictRun run = Outcome(RunInChild([] {
    // StrictAnswer was never opened in this child. The end is accepted at once, and the space
    // asked for after it is a checker error because of the answer's role, with empty brackets
    // where the path would be.
    StrictAnswer.ReadEndOfFile();
    StrictAnswer.ReadSpace();
  }));
  EXPECT_EQ(run.status, kCheckerError);
  EXPECT_EQ(run.message, At(1, 1) + ": ожидался пробел, " + kFoundEnd + " ()");
}

// Pipes: any split of the bytes into reads gives the same result, and no
// read waits for bytes an operation does not need.

// Starts a writer process that writes `bytes` into a pipe `chunk` bytes at
// a time, pausing between writes; returns the pipe's reading end.
int PipeFromWriter(const std::string& bytes, std::size_t chunk) {
  int ends[2];
  // Nothing has been forked or written yet, so throwing here leaves no process behind.
  if (::pipe(ends) != 0) throw std::runtime_error("pipe failed");
  // Each process closes the end it doesn't use. The parent has to drop the writing end in
  // particular: while any copy of it is open, the reader gets no end of file after the writer is
  // done.
  const pid_t writer = ::fork();
  if (writer == 0) {
    ::close(ends[0]);
    for (std::size_t at = 0; at < bytes.size(); at += chunk) {
      // The last piece may be shorter. The 50 bytes of the test below, taken 13 at a time, go out
      // as 13, 13, 13 and 11.
      const std::size_t size = std::min(chunk, bytes.size() - at);
      if (::write(ends[1], bytes.data() + at, size) != static_cast<ssize_t>(size)) _exit(1);
      ::usleep(200);
    }
    // Leaves at once, so that the forked copy of the test program doesn't return from here and run
    // the tests a second time.
    _exit(0);
  }
  ::close(ends[1]);
  // The caller owns this descriptor: it has to close it and also wait for the writer process,
  // which is still running.
  return ends[0];
}

TEST(StrictPipeTest, BytesArrivingInPiecesReadAsOneFile) {
  const std::string bytes = "4\n1000000000 -999999999 123456789012 7\nabcdefghij\n";
  for (const std::size_t chunk : {std::size_t{1}, std::size_t{2}, std::size_t{3}, std::size_t{5}, std::size_t{13}}) {
    const int pipe_end = PipeFromWriter(bytes, chunk);
    const StrictRun run = Outcome(RunInChild([pipe_end] {
      ::dup2(pipe_end, STDIN_FILENO);
      // Standard input has been replaced by the pipe on the line before, so the stream must be
      // opened after that. The role makes it stand for the participant's output, read through
      // StrictOutput.
      StreamAccess::OpenStandardInput(OutputStream, RoleOutput);
      const std::int64_t n = StrictOutput.ReadInteger(1, 10);
      StrictOutput.ReadNewline();
      std::int64_t values[4];
      // n is 4 here, the size of values, so the span covers the whole array.
      StrictOutput.ReadIntegers(std::span(values, static_cast<std::size_t>(n)), -1000000000000, 1000000000000);
      for (std::int64_t value : values) PrintValue(value);
      Print(std::to_string(StrictOutput.ReadLine(LowercaseLetters, {1, 10})) + ";");
      StrictOutput.ReadEndOfFile();
      // _exit follows and would drop whatever stdio still holds.
      std::fflush(stdout);
      _exit(kDone);
    }));
    ::close(pipe_end);
    // Collects the writer process left over from PipeFromWriter; wait returns -1 once there are no
    // children left, which ends the loop before the next piece size is tried.
    while (::wait(nullptr) > 0) {
    }
    EXPECT_EQ(run.status, kDone) << chunk << ": " << run.message;
    EXPECT_EQ(run.printed, "1000000000;-999999999;123456789012;7;10;") << chunk;
  }
}

// The writer sends one line and waits for the reader's answer before the
// next, as an interacting program does: a reader that read beyond the line
// feed would wait for ever (the alarm ends it).
TEST(StrictPipeTest, NoReadWaitsForBytesTheOperationDoesNotNeed) {
  int to_reader[2];
  int to_writer[2];
  ASSERT_EQ(::pipe(to_reader), 0);
  ASSERT_EQ(::pipe(to_writer), 0);
  // The writer is forked before the reader, and the parent then closes its copies of the ends that
  // the writer uses. The reader's child therefore doesn't inherit the end that data is written to,
  // and can see the end of the file when the writer exits.
  const pid_t writer = ::fork();
  if (writer == 0) {
    ::close(to_reader[0]);
    ::close(to_writer[1]);
    char answer = 0;
    for (const char* line : {"12\n", "YES 345\n"}) {
      if (::write(to_reader[1], line, std::strlen(line)) < 0) _exit(1);
      // Blocks until the reader has answered, so the second line can't be in the pipe while the
      // first is being read. If the reader is gone and its end is closed everywhere, read returns
      // 0 and the writer stops instead of hanging.
      if (::read(to_writer[0], &answer, 1) != 1) _exit(1);
    }
    _exit(0);
  }
  ::close(to_reader[1]);
  ::close(to_writer[0]);
  const StrictRun run = Outcome(RunInChild([&] {
    ::alarm(5);
    ::dup2(to_reader[0], STDIN_FILENO);
    StreamAccess::OpenStandardInput(OutputStream, RoleOutput);
    // The line feed that ends the number has already arrived with it, so this read can finish
    // without asking for more bytes.
    PrintValue(StrictOutput.ReadInteger(0, 99));
    StrictOutput.ReadNewline();
    // Answers after the line feed is taken and before the next read. Only this byte releases "YES
    // 345", so a read above that asked for more would block until the alarm killed the child.
    if (::write(to_writer[1], "!", 1) != 1) _exit(1);
    StrictOutput.ReadFixedToken("YES");
    StrictOutput.ReadSpace();
    PrintValue(StrictOutput.ReadInteger(0, 999));
    StrictOutput.ReadNewline();
    // The second answer lets the writer exit, which closes the pipe; ReadEndOfFile needs exactly
    // that, and without this byte both processes would wait for each other.
    if (::write(to_writer[1], "!", 1) != 1) _exit(1);
    StrictOutput.ReadEndOfFile();
    std::fflush(stdout);
    _exit(kDone);
  }));
  ::close(to_reader[0]);
  ::close(to_writer[1]);
  ::waitpid(writer, nullptr, 0);
  // A child killed by the alarm doesn't reach its _exit, so this check is where a read that waited
  // too long shows up.
  EXPECT_EQ(run.status, kDone) << run.message;
  EXPECT_EQ(run.printed, "12;345;");
}

}  // namespace
