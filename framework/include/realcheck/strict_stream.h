#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "realcheck/char_set.h"
#include "realcheck/check_stream.h"
#include "realcheck/extended.h"
#include "realcheck/short_text.h"

namespace realcheck {

// Strict reading: every byte of a file counts. Nothing is skipped, a byte 26
// and a NUL are bytes like any other, and only the operations below move on.
// Each operation that meets anything else ends the run with a message that
// names the line and the column (both from 1, the column counted in bytes),
// what was expected and what was found, judged by the stream's role as every
// fault is: a presentation error in the output, a checker error naming the
// file in the input or answer file, and "invalid" (exit status 43) in an
// input validator, whose test is the file judged.
//
// A token is the run of bytes up to the next space, tab, CR or LF or the end
// of the file. Numbers are whole tokens in canonical form:
// - an integer: an optional "-", then "0" alone or digits without a leading
//   zero; no "+", no "-0";
// - a real: the same whole part, then optionally "." and at least one digit,
//   and an exponent ("e" or "E", an optional sign, digits) only where its
//   form allows one; no "-0.0". Range checks compare the decimal texts
//   exactly: no rounding decides at a bound.
//
// A strict stream reads one CheckStream. It takes the stream over at its
// first operation, from the byte the stream would have read next, which is
// line 1, column 1 for it: make strict reads the first reads of a stream.
// After each strict operation the stream itself reads on from where it
// stopped, after a blank, so the report's check for extra output sees what
// is left. A stream read by its own operations in between makes the strict
// stream start again where the stream stands, with the positions unknown
// (its messages then name none).
//
// Its memory is a few words: the bytes wait in the stream's own buffer, and
// only what the caller asks to hold (a token, a line, a sequence's values)
// is kept, in the caller's storage.

// The digits after the point and the exponent a real may have.
struct RealForm {
  static constexpr int kAnyDecimals = 255;
  int min_decimals = 0;
  int max_decimals = kAnyDecimals;
  bool exponent = false;
};

// The lengths a token or a line may have.
struct LengthRange {
  std::size_t min = 0;
  std::size_t max = 0;
};

// How each value of a sequence stands to the one before.
enum class Order : std::uint8_t {
  kAny,
  kNonDecreasing,
  kIncreasing,
  kNonIncreasing,
  kDecreasing,
};

// Where a byte stands: line and column from 1, 0 when not known.
struct StrictPosition {
  std::int64_t line = 0;
  std::int64_t column = 0;
};

// Character sets for tokens and lines.
constexpr CharSet CharRange(unsigned char first, unsigned char last) {
  CharSet set;
  for (unsigned value = first; value <= last; ++value) set.Insert(static_cast<unsigned char>(value));
  return set;
}
constexpr CharSet CharsOf(std::string_view bytes) {
  CharSet set;
  for (char byte : bytes) set.Insert(static_cast<unsigned char>(byte));
  return set;
}
constexpr CharSet operator|(const CharSet& a, const CharSet& b) {
  CharSet set = a;
  for (unsigned value = 0; value < 256; ++value) {
    if (b.Contains(static_cast<unsigned char>(value))) set.Insert(static_cast<unsigned char>(value));
  }
  return set;
}
inline constexpr CharSet LowercaseLetters = CharRange('a', 'z');
inline constexpr CharSet UppercaseLetters = CharRange('A', 'Z');
inline constexpr CharSet DecimalDigits = CharRange('0', '9');
// The printable ASCII characters but the space: '!' to '~'.
inline constexpr CharSet GraphicCharacters = CharRange('!', '~');

class StrictStream {
 public:
  explicit constexpr StrictStream(CheckStream& stream) : stream_(stream) {}
  StrictStream(const StrictStream&) = delete;
  StrictStream& operator=(const StrictStream&) = delete;

  // One space; one line feed (a CR before it is the fault that says so);
  // the end of the file, with no byte left at all.
  void ReadSpace();
  void ReadNewline();
  void ReadEndOfFile();

  // A canonical integer in [low, high]. `name`, when given, names the value
  // in messages and in an input validator's constraint report.
  std::int64_t ReadInteger(std::int64_t low, std::int64_t high, std::string_view name = {});

  // A canonical integer of any length in [low, high], given as canonical
  // integer texts of at most 254 characters; returns its text.
  ShortText ReadBigInteger(std::string_view low, std::string_view high, std::string_view name = {});

  // A canonical real of `form` in [low, high], bounds written as decimals
  // ("-1e9", "0.5"), compared exactly; a token holds at most 255 bytes.
  // Returns its value, converted as ReadReal converts.
  Extended ReadReal(std::string_view low, std::string_view high, const RealForm& form = {},
                    std::string_view name = {});

  // The token `token`, exactly ("YES"); at most 255 bytes.
  void ReadFixedToken(std::string_view token);

  // A token of `length` bytes, each in `allowed` (a space, tab, CR or LF
  // always ends it). Returns its length. ReadTokenInto also keeps it in
  // `held`, room for length.max bytes, and returns it.
  std::size_t ReadToken(const CharSet& allowed, LengthRange length, std::string_view name = {});
  std::string_view ReadTokenInto(const CharSet& allowed, LengthRange length, std::span<char> held,
                                 std::string_view name = {});

  // A whole line: `length` bytes, each in `allowed` (never CR or LF), and
  // the line feed after them, which is taken too. ReadLineInto keeps it.
  std::size_t ReadLine(const CharSet& allowed, LengthRange length, std::string_view name = {});
  std::string_view ReadLineInto(const CharSet& allowed, LengthRange length, std::span<char> held,
                                std::string_view name = {});

  // Integers on one line, separated by single spaces and ended by a line
  // feed (no integer: an empty line), each in [low, high] and in `order`.
  // The first form keeps them in `values` (as many as it holds), the second
  // reads `count` of them and keeps none.
  void ReadIntegers(std::span<std::int64_t> values, std::int64_t low, std::int64_t high, Order order = Order::kAny,
                    std::string_view name = {});
  void ReadIntegers(std::size_t count, std::int64_t low, std::int64_t high, Order order = Order::kAny,
                    std::string_view name = {});

  // As ReadIntegers, the values all different: a repeated one is reported
  // where it stands, with the element it repeats. `sorted`, as long as
  // `values`, is the room the check needs; it ends up holding the values in
  // increasing order.
  void ReadDistinctIntegers(std::span<std::int64_t> values, std::span<std::int64_t> sorted, std::int64_t low,
                            std::int64_t high, std::string_view name = {});

  // As ReadIntegers, the values a permutation of 1 to values.size().
  void ReadPermutation(std::span<std::int64_t> values, std::string_view name = {});

  // Reals on one line as ReadIntegers reads integers, each of `form` in
  // [low, high] and in `order` (compared exactly as decimals).
  void ReadReals(std::span<Extended> values, std::string_view low, std::string_view high, const RealForm& form = {},
                 Order order = Order::kAny, std::string_view name = {});

  // Where the next byte stands.
  StrictPosition Position();

  // Ends the run with a fault of the check's own at `position`: the
  // position, then `message`, judged by the stream's role.
  [[noreturn]] void FailAt(StrictPosition position, const ShortText& message);

 private:
  friend class StrictAccess;  // the framework's own start-ups and reports

  // What a fault names beside its position: the value's name and, in a
  // sequence, its element's number from 1 (0: none).
  struct Name {
    std::string_view text;
    std::size_t element = 0;
  };
  struct TokenView;
  struct RealBounds;

  // Every operation begins and ends with these: the first takes the stream
  // over, again when the stream read on its own in between; the second
  // leaves the stream to read on from here.
  void Begin();
  void Leave();
  void Bind(bool positions_known);

  // Reads more of the file after the window; false at the end of the file.
  bool ReadMore();
  // Makes the byte `ahead` bytes past the window's start readable; false
  // when the file ends before it.
  bool Have(std::size_t ahead) { return pos_ + ahead < end_ || HaveSlow(ahead); }
  bool HaveSlow(std::size_t ahead);
  // The token at the window's start, whole up to `limit` bytes.
  TokenView VisibleToken(std::size_t limit);
  std::int64_t Offset() const { return window_offset_ + static_cast<std::int64_t>(pos_); }
  // Moves back to a byte taken in the same operation, still in the buffer.
  void RewindTo(std::int64_t offset) { pos_ = static_cast<std::size_t>(offset - window_offset_); }
  StrictPosition PositionAt(std::int64_t offset) const;

  void ExpectSpace();
  void ExpectLineFeed();
  std::int64_t TakeInteger(std::int64_t low, std::int64_t high, const Name& name);
  std::int64_t TakeIntegerCarefully(std::int64_t low, std::int64_t high, const Name& name);
  ShortText TakeReal(const RealBounds& bounds, const Name& name, Extended& value);
  std::size_t ReadRun(const CharSet& allowed, LengthRange length, char* held, std::string_view name, bool line);
  // Reads a sequence's integers up to, not including, its line feed;
  // returns the offset of its first value.
  std::int64_t TakeIntegers(std::int64_t* values, std::size_t count, std::int64_t low, std::int64_t high,
                            Order order, std::string_view name);
  // Ends the run at element `index` of the sequence that began at `start`
  // (its values in `values`, canonical on one line), which repeats element `earlier`.
  [[noreturn]] void FailRepeat(std::span<const std::int64_t> values, std::int64_t start, std::size_t index,
                               std::size_t earlier, std::string_view name);

  [[noreturn]] void Fail(std::int64_t offset, const Name& name, const ShortText& message);
  [[noreturn]] void FailExpected(std::int64_t offset, const Name& name, const ShortText& expected);
  // What stands at the window's start, for a message: "найден пробел", "найдено "12a"".
  ShortText FoundHere();

  CheckStream& stream_;
  unsigned char* buffer_ = nullptr;
  std::size_t capacity_ = 0;
  std::intptr_t file_ = -1;
  // The bytes not yet taken: buffer_[pos_] to buffer_[end_ - 1].
  std::size_t pos_ = 0;
  std::size_t end_ = 0;
  bool bound_ = false;
  bool file_ended_ = false;
  bool positions_known_ = true;
  // Offsets count the bytes from where the strict stream began.
  std::int64_t window_offset_ = 0;  // of buffer_[0]
  std::int64_t line_ = 1;
  std::int64_t line_start_ = 0;  // the offset of the line's first byte
  // The stream's state as the last operation left it.
  struct StreamMark {
    unsigned char current = 0;
    std::size_t next = 0;
    std::size_t end = 0;
  } left_;
};

// The three streams, read strictly.
extern StrictStream StrictInput;
extern StrictStream StrictOutput;
extern StrictStream StrictAnswer;

}  // namespace realcheck
