// The problem package format's default output validator as a standard check:
// the output must hold the answer's tokens, compared by the format's rules
// and its flags, exactly on the texts as written.
//
// - Tokens are separated by runs of white space: blank, form feed, line
//   feed, carriage return, tab and vertical tab. Every other byte, byte 26
//   included, is a token byte, and a token may be of any length: tokens are
//   compared as they are read, in constant memory.
// - A different count of tokens is a rejection, as is any token that
//   differs: byte for byte with `case_sensitive`, otherwise up to the case
//   of the ASCII letters.
// - `space_change_sensitive`: the runs of white space, the leading and the
//   trailing ones included, must be the answer's byte for byte.
// - With `float_absolute_tolerance ε`, `float_relative_tolerance ε` or
//   `float_tolerance ε` (both), every answer token that is a number by the
//   format's grammar is compared as a number: the output's token must be a
//   number too, within |s - a| <= ε, <= ε |a|, or either, decided exactly on
//   the decimal values of the texts (realcheck/decimal.h). Answer tokens
//   that are not numbers are compared as strings.
// - A tolerance given twice, float_tolerance beside another, and a negative
//   tolerance are checker errors, as is a number of the answer or a
//   tolerance with more than kMaxSignificantDigits significant digits or an
//   exponent of more than 18 digits.
// Every rejection is a wrong answer whose comment names the token's place
// and quotes the first bytes of both tokens.

// Built on the framework in one header (realcheck_validator.h), generated from the
// realcheck source tree: the framework's headers are all in it.
#include "realcheck_validator.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace {

using namespace realcheck;

constexpr std::string_view kCaseSensitiveFlag = "case_sensitive";
constexpr std::string_view kSpaceChangeSensitiveFlag = "space_change_sensitive";
constexpr std::string_view kRelativeToleranceFlag = "float_relative_tolerance";
constexpr std::string_view kAbsoluteToleranceFlag = "float_absolute_tolerance";
constexpr std::string_view kToleranceFlag = "float_tolerance";

constexpr ArgumentDeclaration kFormatFlags[] = {
    {kCaseSensitiveFlag, ArgumentKind::kSwitch},
    {kSpaceChangeSensitiveFlag, ArgumentKind::kSwitch},
    {kRelativeToleranceFlag, ArgumentKind::kDecimal},
    {kAbsoluteToleranceFlag, ArgumentKind::kDecimal},
    {kToleranceFlag, ArgumentKind::kDecimal},
};

// Byte 26 is read as data, so a token is every byte but white space.
constexpr CharSet kFormatTokenBytes = Whitespace.Complement();

// A comment quotes at most this many bytes of a token, then "...".
constexpr std::size_t kQuotedBytes = 96;

struct FormatRules {
  bool case_sensitive = false;
  bool space_change_sensitive = false;
  bool numbers = false;  // a tolerance was given
  Tolerances tolerances;
};

FormatRules rules;

// About 4 KiB each: static, never on the stack.
DecimalNumber absolute_tolerance;
DecimalNumber relative_tolerance;
DecimalNumber output_number;
DecimalNumber answer_number;
DecimalReader output_number_reader;
DecimalReader answer_number_reader;

ShortText FlagText(std::string_view text) {
  return CheckText(std::u8string_view(reinterpret_cast<const char8_t*>(text.data()), text.size()));
}

// ---------------------------------------------------------------------------
// The flags
// ---------------------------------------------------------------------------

// The digits of an exponent that is held exactly.
constexpr int kExactExponentDigits = 18;

ShortText NotHeldExactly() {
  return CheckText(u8" не хранится точно: больше ") + DecimalText(static_cast<std::int64_t>(kMaxSignificantDigits)) +
         CheckText(u8" значащих цифр или порядок длиннее ") + DecimalText(kExactExponentDigits) + CheckText(u8" цифр");
}

void TakeToleranceFlag(std::string_view name, DecimalNumber& number, const DecimalNumber*& in_force) {
  if (!ArgumentGiven(name)) return;
  const std::string_view value = ArgumentValue(name);
  ParseDecimal(value, number);  // well formed: the start-up checked it
  const ShortText argument = FlagText(name) + " " + FlagText(value);
  if (number.negative && !number.IsZero()) {
    ReportVerdict(VerdictCheckerError, CheckText(u8"Отрицательное значение параметра проверки ") + argument);
  }
  if (!number.IsExact()) {
    ReportVerdict(VerdictCheckerError, CheckText(u8"Значение параметра проверки ") + argument + NotHeldExactly());
  }
  in_force = &number;
}

void TakeFormatFlags() {
  rules.case_sensitive = ArgumentGiven(kCaseSensitiveFlag);
  rules.space_change_sensitive = ArgumentGiven(kSpaceChangeSensitiveFlag);
  if (ArgumentGiven(kToleranceFlag)) {
    if (ArgumentGiven(kRelativeToleranceFlag) || ArgumentGiven(kAbsoluteToleranceFlag)) {
      ReportVerdict(VerdictCheckerError,
                    CheckText(u8"Параметр проверки float_tolerance задан вместе с float_absolute_tolerance или "
                              u8"float_relative_tolerance"));
    }
    TakeToleranceFlag(kToleranceFlag, absolute_tolerance, rules.tolerances.absolute);
    rules.tolerances.relative = rules.tolerances.absolute;
  }
  TakeToleranceFlag(kAbsoluteToleranceFlag, absolute_tolerance, rules.tolerances.absolute);
  TakeToleranceFlag(kRelativeToleranceFlag, relative_tolerance, rules.tolerances.relative);
  rules.numbers = rules.tolerances.absolute != nullptr || rules.tolerances.relative != nullptr;
}

// ---------------------------------------------------------------------------
// Comments
// ---------------------------------------------------------------------------

ShortText WordPlace(std::int64_t position) { return CheckText(u8"Слово ") + DecimalText(position); }

// A token's first kQuotedBytes in quotes, "..." after them when it is longer.
ShortText Quoted(const ShortText& first_bytes) {
  ShortText quoted = ShortText("\"") + QuotedText(first_bytes.View().substr(0, kQuotedBytes)) + "\"";
  if (first_bytes.Length() > kQuotedBytes) quoted.Append("...");
  return quoted;
}

// What the comments know of a pair of tokens.
struct ComparedTokens {
  ShortText answer;  // the first bytes of each (up to 255)
  ShortText output;
  bool equal = true;           // as strings, by the case rule
  std::int64_t difference = 0; // the first byte that differs, from 1
  bool answer_is_number = false;
  bool output_is_number = false;
};

[[noreturn]] void RejectWords(std::int64_t position, const ComparedTokens& tokens) {
  ShortText comment = WordPlace(position) + CheckText(u8": ожидалось ") + Quoted(tokens.answer) +
                      CheckText(u8", найдено ") + Quoted(tokens.output);
  if (tokens.answer.Length() > kQuotedBytes || tokens.output.Length() > kQuotedBytes) {
    comment = comment + CheckText(u8", различие в символе ") + DecimalText(tokens.difference);
  }
  ReportVerdict(VerdictWrongAnswer, comment);
}

ShortText ApproximateText(const ApproximateNumber& number) {
  if (!number.defined) return CheckText(u8"не определена");
  char text[kApproximateTextSize];
  return ShortText(std::string_view(text, FormatApproximate(number, text)));
}

[[noreturn]] void RejectNumber(std::int64_t position, const ComparedTokens& tokens, ToleranceVerdict verdict) {
  const ShortText place = WordPlace(position) + CheckText(u8": ожидалось ") + Quoted(tokens.answer);
  if (!tokens.output_is_number) {
    ReportVerdict(VerdictWrongAnswer, WordPlace(position) + CheckText(u8": ожидалось число ") + Quoted(tokens.answer) +
                                          CheckText(u8", найдено ") + Quoted(tokens.output));
  }
  if (verdict == ToleranceVerdict::kUndecided) {
    ReportVerdict(VerdictWrongAnswer,
                  place + CheckText(u8", найдено число ") + Quoted(tokens.output) + NotHeldExactly());
  }
  const ApproximateErrors errors = ApproximateErrorsOf(output_number, answer_number);
  ReportVerdict(VerdictWrongAnswer, place + CheckText(u8", найдено ") + Quoted(tokens.output) +
                                        CheckText(u8", погрешность абсолютная ") + ApproximateText(errors.absolute) +
                                        CheckText(u8", относительная ") + ApproximateText(errors.relative));
}

// ---------------------------------------------------------------------------
// Tokens
// ---------------------------------------------------------------------------

constexpr unsigned char kAsciiCaseBit = 'a' - 'A';

unsigned char FoldedAsciiLetter(unsigned char byte) {
  return byte >= 'A' && byte <= 'Z' ? static_cast<unsigned char>(byte | kAsciiCaseBit) : byte;
}

// The index of the first byte where two runs of the same length differ by
// the case rule, or their length.
std::size_t FirstDifference(std::string_view output, std::string_view answer) {
  if (output == answer) return output.size();
  for (std::size_t i = 0; i < output.size(); ++i) {
    const auto found = static_cast<unsigned char>(output[i]);
    const auto expected = static_cast<unsigned char>(answer[i]);
    if (found == expected) continue;
    if (rules.case_sensitive || FoldedAsciiLetter(found) != FoldedAsciiLetter(expected)) return i;
  }
  return output.size();
}

// The verdict on a pair, once both tokens are read: within the tolerance or
// equal, or the run ends with the rejection.
void Decide(std::int64_t position, const ComparedTokens& tokens) {
  if (!tokens.answer_is_number) {
    if (!tokens.equal) RejectWords(position, tokens);
    return;
  }
  if (!answer_number.IsExact()) {
    AnswerStream.StreamError(VerdictCheckerError, CheckText(u8"Число ") + Quoted(tokens.answer) + NotHeldExactly());
  }
  if (!tokens.output_is_number) RejectNumber(position, tokens, ToleranceVerdict::kBeyond);
  const ToleranceVerdict verdict = CompareWithTolerance(output_number, answer_number, rules.tolerances);
  if (verdict != ToleranceVerdict::kWithin) RejectNumber(position, tokens, verdict);
}

// Both tokens whole in their streams' buffers: decided where they lie, and
// the comments' facts gathered only for a rejection.
void CompareBufferedTokens(std::int64_t position, std::string_view output, std::string_view answer) {
  if (rules.numbers && ParseDecimal(answer, answer_number)) {
    const bool output_is_number = ParseDecimal(output, output_number);
    if (output_is_number && CompareWithTolerance(output_number, answer_number, rules.tolerances) ==
                                ToleranceVerdict::kWithin) {
      return;
    }
    ComparedTokens tokens;
    tokens.answer_is_number = true;
    tokens.output_is_number = output_is_number;
    tokens.answer = QuotedText(answer);
    tokens.output = QuotedText(output);
    Decide(position, tokens);
    return;
  }
  const std::size_t common = output.size() < answer.size() ? output.size() : answer.size();
  const std::size_t difference = FirstDifference(output.substr(0, common), answer.substr(0, common));
  if (difference == common && output.size() == answer.size()) return;
  ComparedTokens tokens;
  tokens.equal = false;
  tokens.difference = static_cast<std::int64_t>(difference) + 1;
  tokens.answer = QuotedText(answer);
  tokens.output = QuotedText(output);
  Decide(position, tokens);
}

// Tokens that reach beyond a buffer: read piece by piece, each piece
// compared as a string and given to the number readers.
void CompareStreamedTokens(std::int64_t position) {
  ComparedTokens tokens;
  if (rules.numbers) {
    answer_number_reader.Start(answer_number);
    output_number_reader.Start(output_number);
  }
  std::int64_t offset = 0;
  StreamPiece output = OutputStream.Piece(kFormatTokenBytes);
  StreamPiece answer = AnswerStream.Piece(kFormatTokenBytes);
  while (!output.bytes.empty() || !answer.bytes.empty()) {
    std::size_t common = output.bytes.size() < answer.bytes.size() ? output.bytes.size() : answer.bytes.size();
    if (tokens.equal) {
      const std::size_t difference = FirstDifference(output.bytes.substr(0, common), answer.bytes.substr(0, common));
      if (difference < common || common == 0) {
        tokens.equal = false;
        tokens.difference = offset + static_cast<std::int64_t>(difference) + 1;
        // As strings the verdict is known: only the quotes are still to read.
        if (!rules.numbers) break;
      }
    }
    // A token that has ended leaves the other to go on alone.
    const std::size_t output_taken = output.bytes.empty() ? 0 : answer.bytes.empty() ? output.bytes.size() : common;
    const std::size_t answer_taken = answer.bytes.empty() ? 0 : output.bytes.empty() ? answer.bytes.size() : common;
    if (rules.numbers) {
      output_number_reader.Feed(output.bytes.substr(0, output_taken));
      answer_number_reader.Feed(answer.bytes.substr(0, answer_taken));
    }
    tokens.output.AppendQuoted(output.bytes.substr(0, output_taken));
    tokens.answer.AppendQuoted(answer.bytes.substr(0, answer_taken));
    OutputStream.TakePiece(output_taken);
    AnswerStream.TakePiece(answer_taken);
    offset += static_cast<std::int64_t>(common);
    output = OutputStream.Piece(kFormatTokenBytes);
    answer = AnswerStream.Piece(kFormatTokenBytes);
  }
  OutputStream.AppendRun(kFormatTokenBytes, tokens.output);
  AnswerStream.AppendRun(kFormatTokenBytes, tokens.answer);
  if (rules.numbers) {
    tokens.answer_is_number = answer_number_reader.Finish();
    tokens.output_is_number = output_number_reader.Finish();
  }
  Decide(position, tokens);
}

void CompareTokens(std::int64_t position) {
  const StreamPiece output = OutputStream.Piece(kFormatTokenBytes);
  const StreamPiece answer = AnswerStream.Piece(kFormatTokenBytes);
  if (!output.ends_run || !answer.ends_run) return CompareStreamedTokens(position);
  CompareBufferedTokens(position, output.bytes, answer.bytes);
  OutputStream.TakePiece(output.bytes.size());
  AnswerStream.TakePiece(answer.bytes.size());
}

// ---------------------------------------------------------------------------
// White space
// ---------------------------------------------------------------------------

// What stands in a stream where a run of white space is compared.
ShortText WhatStands(CheckStream& stream, unsigned char byte, bool expected) {
  if (stream.AtEnd()) return expected ? CheckText(u8"ожидался конец вывода") : CheckText(u8"найден конец вывода");
  if (!Whitespace.Contains(byte)) return expected ? CheckText(u8"ожидалось слово") : CheckText(u8"найдено слово");
  const ShortText code = expected ? CheckText(u8"ожидался символ с кодом ") : CheckText(u8"найден символ с кодом ");
  return code + DecimalText(byte);
}

// The runs of white space before the token at `position` (or after the
// last), byte for byte.
void MatchWhitespace(std::int64_t position) {
  StreamPiece output = OutputStream.Piece(Whitespace);
  StreamPiece answer = AnswerStream.Piece(Whitespace);
  for (;;) {
    const std::size_t common = output.bytes.size() < answer.bytes.size() ? output.bytes.size() : answer.bytes.size();
    std::size_t same = 0;
    while (same < common && output.bytes[same] == answer.bytes[same]) ++same;
    if (same < common || (common == 0 && (!output.bytes.empty() || !answer.bytes.empty()))) {
      OutputStream.TakePiece(same);
      AnswerStream.TakePiece(same);
      const ShortText place = position == 1 ? CheckText(u8"в начале вывода")
                                            : CheckText(u8"после слова ") + DecimalText(position - 1);
      ReportVerdict(VerdictWrongAnswer,
                    CheckText(u8"Пробельные символы ") + place + ": " +
                        WhatStands(AnswerStream, AnswerStream.AtEnd() ? 0 : AnswerStream.CurrentChar(), true) + ", " +
                        WhatStands(OutputStream, OutputStream.AtEnd() ? 0 : OutputStream.CurrentChar(), false));
    }
    if (common == 0) return;
    OutputStream.TakePiece(common);
    AnswerStream.TakePiece(common);
    output = OutputStream.Piece(Whitespace);
    answer = AnswerStream.Piece(Whitespace);
  }
}

void PassWhitespace(std::int64_t position) {
  if (rules.space_change_sensitive) return MatchWhitespace(position);
  OutputStream.Skip(Whitespace);
  AnswerStream.Skip(Whitespace);
}

[[noreturn]] void RejectEarlyEnd(std::int64_t position) {
  ShortText answer;
  AnswerStream.AppendRun(kFormatTokenBytes, answer);
  ReportVerdict(VerdictWrongAnswer, WordPlace(position) + CheckText(u8": ожидалось ") + Quoted(answer) +
                                        CheckText(u8", найден конец вывода"));
}

[[noreturn]] void RejectExtraToken(std::int64_t position) {
  ShortText output;
  OutputStream.AppendRun(kFormatTokenBytes, output);
  ReportVerdict(VerdictWrongAnswer,
                WordPlace(position) + CheckText(u8": ожидался конец вывода, найдено ") + Quoted(output));
}

}  // namespace

int main(int argc, char** argv) {
  realcheck::StartChecker(argc, argv, kFormatFlags);
  TakeFormatFlags();
  // The format reads every byte as a byte of the file: 26 ends nothing.
  OutputStream.ReadByte26AsData();
  AnswerStream.ReadByte26AsData();
  std::int64_t position = 1;
  for (;; ++position) {
    PassWhitespace(position);
    if (AnswerStream.AtEnd()) break;
    if (OutputStream.AtEnd()) RejectEarlyEnd(position);
    CompareTokens(position);
  }
  if (!OutputStream.AtEnd()) RejectExtraToken(position);
  ReportVerdict(VerdictOk, ShortText());
}
