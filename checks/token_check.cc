// The token check: the contestant's output must hold exactly the jury's
// answer's tokens, blank-separated, in order and byte for byte. Tokens of
// any length are compared as they are read, in constant memory.
//
// Its arguments (the output validator's flags): `case_insensitive` compares
// ASCII letters up to case; `case_sensitive`, the default, is taken too, so
// that the problem package format's flag means here what it means there.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "realcheck/arguments.h"
#include "realcheck/char_set.h"
#include "realcheck/check_stream.h"
#include "realcheck/check_text.h"
#include "realcheck/short_text.h"
#include "realcheck/startup.h"
#include "realcheck/verdict.h"

namespace {

using namespace realcheck;

constexpr ArgumentDeclaration kTokenCheckArguments[] = {
    {"case_sensitive", ArgumentKind::kSwitch},
    {"case_insensitive", ArgumentKind::kSwitch},
};

constexpr CharSet kWordBytes = Blanks.Complement();

bool letters_up_to_case = false;

constexpr unsigned char kCaseBit = 'a' - 'A';

unsigned char LowerAsciiLetter(unsigned char byte) {
  return byte >= 'A' && byte <= 'Z' ? static_cast<unsigned char>(byte | kCaseBit) : byte;
}

// Two runs of the same length, by the check's case rule.
bool SameWordBytes(std::string_view found, std::string_view expected) {
  if (found == expected) return true;
  if (!letters_up_to_case) return false;
  for (std::size_t i = 0; i < found.size(); ++i) {
    if (LowerAsciiLetter(static_cast<unsigned char>(found[i])) !=
        LowerAsciiLetter(static_cast<unsigned char>(expected[i]))) {
      return false;
    }
  }
  return true;
}

// Compares the next token of the output with the next token of the answer,
// piece by piece as they are read; both streams stand at a token. On a
// difference `expected` and `found` hold the first 255 bytes of each token.
bool NextWordsMatch(ShortText& expected, ShortText& found) {
  StreamPiece output = OutputStream.Piece(kWordBytes);
  StreamPiece answer = AnswerStream.Piece(kWordBytes);
  // Both tokens whole in their buffers, the usual case: compared where they lie.
  if (output.ends_run && answer.ends_run && output.bytes.size() == answer.bytes.size() &&
      SameWordBytes(output.bytes, answer.bytes)) {
    OutputStream.TakePiece(output.bytes.size());
    AnswerStream.TakePiece(answer.bytes.size());
    return true;
  }
  expected.Clear();
  found.Clear();
  while (!output.bytes.empty() && !answer.bytes.empty()) {
    const std::size_t common = output.bytes.size() < answer.bytes.size() ? output.bytes.size() : answer.bytes.size();
    if (!SameWordBytes(output.bytes.substr(0, common), answer.bytes.substr(0, common))) break;
    found.AppendQuoted(output.bytes.substr(0, common));
    expected.AppendQuoted(answer.bytes.substr(0, common));
    OutputStream.TakePiece(common);
    AnswerStream.TakePiece(common);
    output = OutputStream.Piece(kWordBytes);
    answer = AnswerStream.Piece(kWordBytes);
  }
  if (output.bytes.empty() && answer.bytes.empty()) return true;
  OutputStream.AppendRun(kWordBytes, found);
  AnswerStream.AppendRun(kWordBytes, expected);
  return false;
}

// "Слово 3: ожидалось "abc", найдено "abd"", cut at 255 characters.
ShortText WordDifferenceComment(std::int64_t position, const ShortText& expected, const ShortText& found) {
  return CheckText(u8"Слово ") + DecimalText(position) + CheckText(u8": ожидалось \"") + expected +
         CheckText(u8"\", найдено \"") + found + "\"";
}

void TakeCaseRule() {
  if (ArgumentGiven("case_sensitive") && ArgumentGiven("case_insensitive")) {
    ReportVerdict(VerdictCheckerError,
                  CheckText(u8"Параметры проверки case_sensitive и case_insensitive несовместимы"));
  }
  letters_up_to_case = ArgumentGiven("case_insensitive");
}

}  // namespace

int main(int argc, char** argv) {
  realcheck::StartChecker(argc, argv, kTokenCheckArguments);
  TakeCaseRule();
  // The output is checked first at each position, so that its early end
  // wins over the answer's faults, as in the real check. An output that ends
  // early is the unexpected end ReadWord reports; tokens after the last one
  // are the extra output of an accepted report.
  ShortText expected;
  ShortText found;
  for (std::int64_t position = 1; !AnswerStream.SeekEnd(); ++position) {
    OutputStream.SkipToWord();
    if (!NextWordsMatch(expected, found)) {
      ReportVerdict(VerdictWrongAnswer, WordDifferenceComment(position, expected, found));
    }
  }
  ReportVerdict(VerdictOk, ShortText());
}
