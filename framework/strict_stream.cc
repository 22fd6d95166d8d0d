#include "realcheck/strict_stream.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "framework/constraint_report.h"
#include "framework/real_reading.h"
#include "framework/stream_access.h"
#include "framework/strict_numbers.h"
#include "framework/texts.h"
#include "platform/files.h"
#include "realcheck/check_text.h"
#include "realcheck/verdict.h"

namespace realcheck {

StrictStream StrictInput(InputStream);
StrictStream StrictOutput(OutputStream);
StrictStream StrictAnswer(AnswerStream);

namespace {

// The bytes of a found token shown in a message; a longer one is cut and
// ends in "...".
constexpr std::size_t kShownTokenBytes = 32;
// A real's token is held whole for its checks: at most a short text.
constexpr std::size_t kLongestReal = ShortText::kCapacity;
// The longest bound of the big-integer form, so that its value fits a short text.
constexpr std::size_t kLongestBigInteger = ShortText::kCapacity - 1;
constexpr unsigned char kDelete = 0x7F;

constexpr bool IsSeparator(unsigned char byte) {
  return byte == kBlank || byte == kLineFeed || byte == kCarriageReturn || byte == kTab;
}
constexpr bool IsControl(unsigned char byte) { return byte < kBlank || byte == kDelete; }

// A text's own view as a short text (names and bounds as given).
ShortText Text(std::string_view text) { return ShortText(text); }

// Decimal digits eight at a time: the usual integer token is read without a
// branch per digit.
constexpr std::size_t kDigitsPerWord = 8;
constexpr std::size_t kFastDigitWords = 3;
constexpr std::size_t kFastDigits = 18;  // any 18 digits fit in 63 bits
constexpr std::uint64_t kPowersOfTen[kDigitsPerWord + 1] = {1, 10, 100, 1000, 10000, 100000, 1000000, 10000000,
                                                            100000000};

// Eight bytes as one word, the first byte lowest, whatever the processor's order.
std::uint64_t EightBytes(const unsigned char* bytes) {
  std::uint64_t word = 0;
  std::memcpy(&word, bytes, sizeof word);
  if constexpr (std::endian::native == std::endian::big) {
    std::uint64_t reversed = 0;
    for (std::size_t i = 0; i < sizeof word; ++i) reversed = reversed << 8 | ((word >> (8 * i)) & 0xFF);
    word = reversed;
  }
  return word;
}

struct DigitRun {
  std::size_t count = 0;   // the digits the word starts with, 0 to 8
  std::uint64_t value = 0;  // their value
};

DigitRun LeadingDigits(std::uint64_t word) {
  constexpr std::uint64_t kEachByte = 0x0101010101010101;
  // '0' to '9' become 0 to 9; a byte is no digit when it is then above 9:
  // its low seven bits plus 0x76 reach the top bit, or its top bit is set.
  const std::uint64_t digits = word ^ (0x30 * kEachByte);
  const std::uint64_t no_digit = (((digits & (0x7F * kEachByte)) + 0x76 * kEachByte) | digits) & (0x80 * kEachByte);
  const std::size_t count = no_digit == 0 ? kDigitsPerWord : static_cast<std::size_t>(std::countr_zero(no_digit)) / 8;
  if (count == 0) return DigitRun{};
  // The digits moved to the top bytes, zeros below them as leading zeros;
  // then pairs, fours and the eight joined by three multiplications.
  std::uint64_t value = digits << (8 * (kDigitsPerWord - count));
  value = (value * (10 * 256 + 1)) >> 8;
  value = ((value & 0x00FF00FF00FF00FF) * (100 * 65536 + 1)) >> 16;
  value = ((value & 0x0000FFFF0000FFFF) * (10000 * (std::uint64_t{1} << 32) + 1)) >> 32;
  return DigitRun{count, value};
}

// Counts the leading bytes of `bytes` that are in a set. A set that is one
// run of byte values (the lowercase letters, the digits) is counted 32
// bytes at a time with plain comparisons, which the compiler turns into
// vector instructions; any other set byte by byte.
class RunCounter {
 public:
  constexpr RunCounter() = default;
  explicit RunCounter(const CharSet& set) : set_(set) {
    int first = -1;
    int last = -1;
    int members = 0;
    for (int value = 0; value < 256; ++value) {
      if (!set.Contains(static_cast<unsigned char>(value))) continue;
      if (first < 0) first = value;
      last = value;
      ++members;
    }
    one_run_ = members > 0 && members == last - first + 1;
    first_ = static_cast<unsigned char>(first < 0 ? 0 : first);
    span_ = static_cast<unsigned char>(last - first);
  }

  std::size_t CountLeading(const unsigned char* bytes, std::size_t size) const {
    std::size_t count = 0;
    if (one_run_) {
      constexpr std::size_t kBlock = 32;
      while (size - count >= kBlock) {
        unsigned char outside = 0;
        for (std::size_t i = 0; i < kBlock; ++i) outside |= static_cast<unsigned char>(Outside(bytes[count + i]));
        if (outside != 0) break;
        count += kBlock;
      }
      while (count < size && !Outside(bytes[count])) ++count;
      return count;
    }
    while (count < size && set_.Contains(bytes[count])) ++count;
    return count;
  }

 private:
  bool Outside(unsigned char byte) const { return static_cast<unsigned char>(byte - first_) > span_; }

  CharSet set_;
  bool one_run_ = false;
  unsigned char first_ = 0;
  unsigned char span_ = 0;
};

// The analysis of the set a run was last read with, kept: a validator reads
// many tokens over the same set.
CharSet counted_set;
RunCounter counter;
bool counted = false;

const RunCounter& CounterFor(const CharSet& set) {
  if (!counted || !(set == counted_set)) {
    counter = RunCounter(set);
    counted_set = set;
    counted = true;
  }
  return counter;
}

ShortText RangeText(const ShortText& low, const ShortText& high) {
  return ShortText(texts::kRangeFrom) + low + texts::kRangeTo + high;
}

ShortText IntegerRangeExpected(std::int64_t low, std::int64_t high) {
  return ShortText(texts::kExpectedInteger) + RangeText(DecimalText(low), DecimalText(high));
}

ShortText RealRangeExpected(std::string_view low, std::string_view high) {
  return ShortText(texts::kExpectedReal) + RangeText(Text(low), Text(high));
}

ShortText DecimalsExpected(const RealForm& form) {
  ShortText expected = texts::kExpectedDecimals;
  if (form.min_decimals == form.max_decimals) return expected + DecimalText(form.min_decimals);
  if (form.max_decimals >= RealForm::kAnyDecimals) return expected + texts::kNotBelow + DecimalText(form.min_decimals);
  return expected + RangeText(DecimalText(form.min_decimals), DecimalText(form.max_decimals));
}

// What a canonical-form fault expected; kNone and kMalformed expect the range.
ShortText FormExpected(NumberFault fault, bool real, const ShortText& range_expected, const RealForm& form) {
  switch (fault) {
    case NumberFault::kPlusSign:
      return real ? texts::kExpectedRealWithoutPlus : texts::kExpectedIntegerWithoutPlus;
    case NumberFault::kLeadingZero:
      return real ? texts::kExpectedRealWithoutLeadingZeros : texts::kExpectedIntegerWithoutLeadingZeros;
    case NumberFault::kNegativeZero:
      return texts::kExpectedZeroWithoutMinus;
    case NumberFault::kExponent:
      return texts::kExpectedRealWithoutExponent;
    case NumberFault::kDecimals:
      return DecimalsExpected(form);
    case NumberFault::kNone:
    case NumberFault::kMalformed:
      break;
  }
  return range_expected;
}

ShortText OrderExpected(Order order, const ShortText& previous) {
  ShortText expected = texts::kExpectedNumber;
  switch (order) {
    case Order::kNonDecreasing:
      expected.Append(texts::kNotBelow.View());
      break;
    case Order::kIncreasing:
      expected.Append(texts::kAbove.View());
      break;
    case Order::kNonIncreasing:
      expected.Append(texts::kNotAbove.View());
      break;
    case Order::kDecreasing:
      expected.Append(texts::kBelow.View());
      break;
    case Order::kAny:
      break;
  }
  return expected + previous;
}

// Whether `comparison` (-1, 0, 1: the value against the one before) keeps `order`.
bool KeepsOrder(Order order, int comparison) {
  switch (order) {
    case Order::kNonDecreasing:
      return comparison >= 0;
    case Order::kIncreasing:
      return comparison > 0;
    case Order::kNonIncreasing:
      return comparison <= 0;
    case Order::kDecreasing:
      return comparison < 0;
    case Order::kAny:
      break;
  }
  return true;
}

int Compare(std::int64_t a, std::int64_t b) { return a < b ? -1 : (a > b ? 1 : 0); }

ShortText QuotedFound(const ShortText& token) { return ShortText(texts::kFoundToken) + token + "\""; }

[[noreturn]] void ValidatorFault(const ShortText& message) { ReportVerdict(VerdictCheckerError, message); }

void RequireIntegerRange(std::int64_t low, std::int64_t high) {
  if (low > high) ValidatorFault(ShortText(texts::kBadStrictBound) + DecimalText(low) + " " + DecimalText(high));
}

// A real form's bounds, parsed; a bound that is no decimal, or a range
// without values, is the validator's own fault.
void ParseRealRange(std::string_view low, std::string_view high, DecimalParts& low_parts, DecimalParts& high_parts) {
  if (!ParseDecimalBound(low, low_parts) || !ParseDecimalBound(high, high_parts) ||
      CompareDecimals(low_parts, high_parts) > 0) {
    ValidatorFault(ShortText(texts::kBadStrictBound) + Text(low) + " " + Text(high));
  }
}

void RequireRoom(std::size_t room, std::size_t needed) {
  if (room < needed) ValidatorFault(texts::kHeldTooSmall);
}

}  // namespace


// A token at the window's start, in the buffer: valid until the window moves.
struct StrictStream::TokenView {
  const unsigned char* bytes = nullptr;
  std::size_t length = 0;
  bool longer = false;  // more token bytes follow the `length` shown
  std::string_view View() const { return {reinterpret_cast<const char*>(bytes), length}; }
};

// A real's range as given and as parsed, with its form.
struct StrictStream::RealBounds {
  RealBounds(std::string_view low_text, std::string_view high_text, const RealForm& real_form)
      : low(low_text), high(high_text), form(real_form) {
    ParseRealRange(low, high, low_parts, high_parts);
  }
  std::string_view low;
  std::string_view high;
  const RealForm& form;
  DecimalParts low_parts;
  DecimalParts high_parts;
};

// Taking the stream over.

void StrictStream::Bind(bool positions_known) {
  const StreamAccess::UnreadBytes unread = StreamAccess::Unread(stream_);
  buffer_ = unread.buffer;
  capacity_ = unread.capacity;
  file_ = unread.file;
  pos_ = unread.start;
  end_ = unread.end;
  file_ended_ = unread.ended;
  window_offset_ = -static_cast<std::int64_t>(pos_);
  line_ = 1;
  line_start_ = 0;
  positions_known_ = positions_known_ && positions_known;
  bound_ = true;
  const StreamAccess::Mark mark = StreamAccess::MarkOf(stream_);
  left_ = StreamMark{mark.current, mark.next, mark.end};
}

void StrictStream::Begin() {
  if (!bound_) {
    Bind(true);
    return;
  }
  const StreamAccess::Mark now = StreamAccess::MarkOf(stream_);
  // The stream read by its own operations in between: what they took is not known.
  if (now.current != left_.current || now.next != left_.next || now.end != left_.end) Bind(false);
}

void StrictStream::Leave() {
  StreamAccess::ReadOnFrom(stream_, pos_, end_, file_ended_);
  const StreamAccess::Mark mark = StreamAccess::MarkOf(stream_);
  left_ = StreamMark{mark.current, mark.next, mark.end};
}

// The window.

bool StrictStream::ReadMore() {
  if (file_ended_) return false;
  if (pos_ == end_) {
    // Nothing is kept: the next bytes go to the buffer's start.
    window_offset_ += static_cast<std::int64_t>(pos_);
    pos_ = end_ = 0;
  } else if (end_ == capacity_) {
    // The bytes kept move to the buffer's start, so that a token stays whole.
    const std::size_t kept = end_ - pos_;
    std::memmove(buffer_, buffer_ + pos_, kept);
    window_offset_ += static_cast<std::int64_t>(pos_);
    pos_ = 0;
    end_ = kept;
  }
  const std::ptrdiff_t count = ReadFromFile(FileHandle{file_}, buffer_ + end_, capacity_ - end_);
  if (count < 0) stream_.StreamError(VerdictCheckerError, texts::kReadError);
  if (count == 0) {
    file_ended_ = true;
    return false;
  }
  end_ += static_cast<std::size_t>(count);
  return true;
}

bool StrictStream::HaveSlow(std::size_t ahead) {
  while (pos_ + ahead >= end_) {
    if (!ReadMore()) return false;
  }
  return true;
}

StrictStream::TokenView StrictStream::VisibleToken(std::size_t limit) {
  std::size_t length = 0;
  while (Have(length) && !IsSeparator(buffer_[pos_ + length])) {
    if (length == limit) return TokenView{buffer_ + pos_, length, true};
    ++length;
  }
  return TokenView{buffer_ + pos_, length, false};
}

// Positions and faults.

StrictPosition StrictStream::PositionAt(std::int64_t offset) const {
  if (!positions_known_) return StrictPosition{};
  return StrictPosition{line_, offset - line_start_ + 1};
}

StrictPosition StrictStream::Position() {
  Begin();
  const StrictPosition here = PositionAt(Offset());
  Leave();
  return here;
}

ShortText StrictStream::FoundHere() {
  if (!Have(0)) return texts::kFoundEnd;
  const unsigned char first = buffer_[pos_];
  switch (first) {
    case kLineFeed:
      return texts::kFoundLineFeed;
    case kCarriageReturn:
      return texts::kFoundCarriageReturn;
    case kBlank:
      return texts::kFoundSpace;
    case kTab:
      return texts::kFoundTab;
    default:
      break;
  }
  const TokenView token = VisibleToken(kShownTokenBytes);
  ShortText shown(token.View());
  if (token.longer) shown.Append("...");
  ShortText found = QuotedFound(shown);
  if (IsControl(first)) found = found + texts::kFoundByteCode + DecimalText(first) + ")";
  return found;
}

namespace {

ShortText PositionText(StrictPosition at) {
  return ShortText(texts::kStrictLine) + DecimalText(at.line) + texts::kStrictColumn + DecimalText(at.column);
}

}  // namespace

void StrictStream::FailAt(StrictPosition position, const ShortText& message) {
  ShortText text;
  if (position.line > 0) text = PositionText(position) + texts::kStrictPositionEnd;
  stream_.StreamError(VerdictPresentationError, text + message);
}

void StrictStream::Fail(std::int64_t offset, const Name& name, const ShortText& message) {
  const StrictPosition at = PositionAt(offset);
  ShortText text;
  if (at.line > 0) text = PositionText(at);
  if (!name.text.empty() || name.element > 0) {
    if (!text.Empty()) text.Append(texts::kStrictNameSeparator.View());
    const ShortText element = DecimalText(static_cast<std::int64_t>(name.element));
    if (name.text.empty()) {
      text = text + texts::kElement + element;
    } else {
      text.Append(name.text);
      if (name.element > 0) text = text + "[" + element + "]";
    }
  }
  if (!text.Empty()) text.Append(texts::kStrictPositionEnd.View());
  stream_.StreamError(VerdictPresentationError, text + message);
}

void StrictStream::FailExpected(std::int64_t offset, const Name& name, const ShortText& expected) {
  Fail(offset, name, expected + texts::kStrictFoundSeparator + FoundHere());
}

// Blanks and the end.

void StrictStream::ExpectSpace() {
  if (!Have(0) || buffer_[pos_] != kBlank) FailExpected(Offset(), Name{}, texts::kExpectedSpace);
  ++pos_;
}

void StrictStream::ExpectLineFeed() {
  if (Have(0) && buffer_[pos_] == kLineFeed) {
    ++pos_;
    ++line_;
    line_start_ = Offset();
    return;
  }
  if (Have(0) && buffer_[pos_] == kCarriageReturn && Have(1) && buffer_[pos_ + 1] == kLineFeed) {
    Fail(Offset(), Name{}, texts::kCarriageReturnBeforeLineFeed);
  }
  FailExpected(Offset(), Name{}, texts::kExpectedLineFeed);
}

void StrictStream::ReadSpace() {
  Begin();
  ExpectSpace();
  Leave();
}

void StrictStream::ReadNewline() {
  Begin();
  ExpectLineFeed();
  Leave();
}

void StrictStream::ReadEndOfFile() {
  Begin();
  if (Have(0)) FailExpected(Offset(), Name{}, texts::kExpectedEnd);
  Leave();
}

// Integers.

std::int64_t StrictStream::TakeInteger(std::int64_t low, std::int64_t high, const Name& name) {
  // The usual token, of up to 18 digits with the byte after it in the
  // window, is read eight digits at a time; everything else, every fault
  // included, the careful way.
  constexpr std::size_t kFastWindow = 1 + kFastDigitWords * kDigitsPerWord + 1;
  if (end_ - pos_ >= kFastWindow) {
    const unsigned char* const start = buffer_ + pos_;
    const bool negative = *start == '-';
    const unsigned char* const digits = start + (negative ? 1 : 0);
    std::uint64_t magnitude = 0;
    std::size_t length = 0;
    for (std::size_t word = 0; word < kFastDigitWords; ++word) {
      const DigitRun run = LeadingDigits(EightBytes(digits + length));
      magnitude = magnitude * kPowersOfTen[run.count] + run.value;
      length += run.count;
      if (run.count < kDigitsPerWord) break;
    }
    const bool canonical = length > 0 && length <= kFastDigits && (*digits != '0' || length == 1) &&
                           !(negative && magnitude == 0) && IsSeparator(digits[length]);
    if (canonical) {
      const std::int64_t value = negative ? -static_cast<std::int64_t>(magnitude) : static_cast<std::int64_t>(magnitude);
      if (value >= low && value <= high) {
        pos_ += static_cast<std::size_t>(digits + length - start);
        return value;
      }
    }
  }
  return TakeIntegerCarefully(low, high, name);
}

std::int64_t StrictStream::TakeIntegerCarefully(std::int64_t low, std::int64_t high, const Name& name) {
  const std::int64_t offset = Offset();
  const TokenView token = VisibleToken(kLongestInteger64);
  std::int64_t value = 0;
  bool fits = false;
  const NumberFault fault =
      token.length == 0 ? NumberFault::kMalformed : ParseStrictInteger(token.View(), value, fits);
  // A token longer than any 64-bit value is out of range unless its form is wrong already.
  if (fault != NumberFault::kNone || token.longer || !fits || value < low || value > high) {
    FailExpected(offset, name, FormExpected(fault, false, IntegerRangeExpected(low, high), RealForm{}));
  }
  pos_ += token.length;
  return value;
}

std::int64_t StrictStream::ReadInteger(std::int64_t low, std::int64_t high, std::string_view name) {
  RequireIntegerRange(low, high);
  Begin();
  const std::int64_t value = TakeInteger(low, high, Name{name});
  if (!name.empty() && ConstraintReportRequested()) RecordIntegerConstraint(name, low, high, value, value);
  Leave();
  return value;
}

ShortText StrictStream::ReadBigInteger(std::string_view low, std::string_view high, std::string_view name) {
  if (low.size() > kLongestBigInteger || high.size() > kLongestBigInteger ||
      CheckStrictIntegerForm(low) != NumberFault::kNone || CheckStrictIntegerForm(high) != NumberFault::kNone ||
      CompareIntegerTexts(low, high) > 0) {
    ValidatorFault(ShortText(texts::kBadStrictBound) + Text(low) + " " + Text(high));
  }
  Begin();
  const std::int64_t offset = Offset();
  const TokenView token = VisibleToken(kLongestBigInteger);
  const NumberFault fault = token.length == 0 ? NumberFault::kMalformed : CheckStrictIntegerForm(token.View());
  if (fault != NumberFault::kNone || token.longer || CompareIntegerTexts(token.View(), low) < 0 ||
      CompareIntegerTexts(token.View(), high) > 0) {
    const ShortText range = ShortText(texts::kExpectedInteger) + RangeText(Text(low), Text(high));
    FailExpected(offset, Name{name}, FormExpected(fault, false, range, RealForm{}));
  }
  const ShortText value(token.View());
  pos_ += token.length;
  if (!name.empty() && ConstraintReportRequested()) {
    RecordDecimalConstraint(name, low, high, value.View(), value.View());
  }
  Leave();
  return value;
}

// Reals.

ShortText StrictStream::TakeReal(const RealBounds& bounds, const Name& name, Extended& value) {
  const std::int64_t offset = Offset();
  const TokenView token = VisibleToken(kLongestReal);
  DecimalParts parts;
  NumberFault fault = NumberFault::kMalformed;
  if (token.length > 0 && !token.longer) fault = ParseStrictReal(token.View(), bounds.form, parts);
  const ShortText range = RealRangeExpected(bounds.low, bounds.high);
  if (fault != NumberFault::kNone || CompareDecimals(parts, bounds.low_parts) < 0 ||
      CompareDecimals(parts, bounds.high_parts) > 0) {
    FailExpected(offset, name, FormExpected(fault, true, range, bounds.form));
  }
  const ConvertedReal converted = ConvertReal(ScanReal(token.View()));
  if (converted.is_number) {
    value = converted.value;
  } else if (IsBelowOne(parts)) {
    // An exponent too far below any extended value: the value rounds to zero.
    value = parts.negative ? Negate(ExtendedFromInteger(0)) : ExtendedFromInteger(0);
  } else {
    // A value the bounds allow but the extended format cannot hold.
    FailExpected(offset, name, range);
  }
  const ShortText text(token.View());
  pos_ += token.length;
  return text;
}

Extended StrictStream::ReadReal(std::string_view low, std::string_view high, const RealForm& form,
                                std::string_view name) {
  const RealBounds bounds(low, high, form);
  Begin();
  Extended value;
  const ShortText text = TakeReal(bounds, Name{name}, value);
  if (!name.empty() && ConstraintReportRequested()) RecordDecimalConstraint(name, low, high, text.View(), text.View());
  Leave();
  return value;
}

namespace {

int CompareRealTexts(const ShortText& a, const ShortText& b) {
  DecimalParts a_parts;
  DecimalParts b_parts;
  ParseDecimalBound(a.View(), a_parts);
  ParseDecimalBound(b.View(), b_parts);
  return CompareDecimals(a_parts, b_parts);
}

}  // namespace

void StrictStream::ReadReals(std::span<Extended> values, std::string_view low, std::string_view high,
                             const RealForm& form, Order order, std::string_view name) {
  const RealBounds bounds(low, high, form);
  const bool record = !name.empty() && !values.empty() && ConstraintReportRequested();
  Begin();
  ShortText previous;
  ShortText smallest;
  ShortText largest;
  for (std::size_t i = 0; i < values.size(); ++i) {
    if (i > 0) ExpectSpace();
    const std::int64_t offset = Offset();
    const Name element{name, i + 1};
    const ShortText text = TakeReal(bounds, element, values[i]);
    if (i > 0 && !KeepsOrder(order, CompareRealTexts(text, previous))) {
      RewindTo(offset);
      FailExpected(offset, element, OrderExpected(order, previous));
    }
    if (record && (i == 0 || CompareRealTexts(text, smallest) < 0)) smallest = text;
    if (record && (i == 0 || CompareRealTexts(text, largest) > 0)) largest = text;
    previous = text;
  }
  ExpectLineFeed();
  if (record) RecordDecimalConstraint(name, low, high, smallest.View(), largest.View());
  Leave();
}

// Integer sequences.

std::int64_t StrictStream::TakeIntegers(std::int64_t* values, std::size_t count, std::int64_t low,
                                        std::int64_t high, Order order, std::string_view name) {
  RequireIntegerRange(low, high);
  const std::int64_t start = Offset();
  std::int64_t previous = 0;
  std::int64_t smallest = high;
  std::int64_t largest = low;
  for (std::size_t i = 0; i < count; ++i) {
    if (i > 0) {
      // The usual space in the window taken here; anything else by the careful step.
      if (pos_ < end_ && buffer_[pos_] == kBlank) {
        ++pos_;
      } else {
        ExpectSpace();
      }
    }
    const std::int64_t offset = Offset();
    const std::int64_t value = TakeInteger(low, high, Name{name, i + 1});
    if (i > 0 && order != Order::kAny && !KeepsOrder(order, Compare(value, previous))) {
      RewindTo(offset);
      FailExpected(offset, Name{name, i + 1}, OrderExpected(order, DecimalText(previous)));
    }
    if (value < smallest) smallest = value;
    if (value > largest) largest = value;
    if (values != nullptr) values[i] = value;
    previous = value;
  }
  if (!name.empty() && count > 0 && ConstraintReportRequested()) {
    RecordIntegerConstraint(name, low, high, smallest, largest);
  }
  return start;
}

void StrictStream::ReadIntegers(std::span<std::int64_t> values, std::int64_t low, std::int64_t high, Order order,
                                std::string_view name) {
  Begin();
  TakeIntegers(values.data(), values.size(), low, high, order, name);
  ExpectLineFeed();
  Leave();
}

void StrictStream::ReadIntegers(std::size_t count, std::int64_t low, std::int64_t high, Order order,
                                std::string_view name) {
  Begin();
  TakeIntegers(nullptr, count, low, high, order, name);
  ExpectLineFeed();
  Leave();
}

void StrictStream::FailRepeat(std::span<const std::int64_t> values, std::int64_t start, std::size_t index,
                              std::size_t earlier, std::string_view name) {
  // Canonical values separated by single spaces: each one's place follows
  // from the lengths of those before it.
  std::int64_t offset = start;
  for (std::size_t i = 0; i < index; ++i) offset += static_cast<std::int64_t>(DecimalText(values[i]).Length()) + 1;
  const ShortText expected =
      ShortText(texts::kExpectedNotEqualToElement) + DecimalText(static_cast<std::int64_t>(earlier + 1));
  Fail(offset, Name{name, index + 1},
       expected + texts::kStrictFoundSeparator + QuotedFound(DecimalText(values[index])));
}

void StrictStream::ReadDistinctIntegers(std::span<std::int64_t> values, std::span<std::int64_t> sorted,
                                        std::int64_t low, std::int64_t high, std::string_view name) {
  RequireRoom(sorted.size(), values.size());
  Begin();
  const std::int64_t start = TakeIntegers(values.data(), values.size(), low, high, Order::kAny, name);
  sorted = sorted.first(values.size());
  std::copy(values.begin(), values.end(), sorted.begin());
  std::sort(sorted.begin(), sorted.end());
  if (std::adjacent_find(sorted.begin(), sorted.end()) != sorted.end()) {
    // Some value repeats. The first repeat in the input's order is the
    // smallest second index among the runs of equal values: found with the
    // room now holding the indices, sorted by value and then by index.
    for (std::size_t i = 0; i < sorted.size(); ++i) sorted[i] = static_cast<std::int64_t>(i);
    std::sort(sorted.begin(), sorted.end(), [&values](std::int64_t a, std::int64_t b) {
      const auto ia = static_cast<std::size_t>(a);
      const auto ib = static_cast<std::size_t>(b);
      return values[ia] != values[ib] ? values[ia] < values[ib] : a < b;
    });
    const auto index = [&sorted](std::size_t i) { return static_cast<std::size_t>(sorted[i]); };
    std::size_t repeat = values.size();
    std::size_t earlier = 0;
    for (std::size_t run = 0; run < sorted.size();) {
      std::size_t next = run + 1;
      while (next < sorted.size() && values[index(next)] == values[index(run)]) ++next;
      if (next - run > 1 && index(run + 1) < repeat) {
        repeat = index(run + 1);
        earlier = index(run);
      }
      run = next;
    }
    FailRepeat(values, start, repeat, earlier, name);
  }
  ExpectLineFeed();
  Leave();
}

void StrictStream::ReadPermutation(std::span<std::int64_t> values, std::string_view name) {
  Begin();
  const auto n = static_cast<std::int64_t>(values.size());
  const std::int64_t start = TakeIntegers(values.data(), values.size(), 1, n < 1 ? 1 : n, Order::kAny, name);
  // Each value v, from 1 to n, marks that it was seen by the sign of the
  // value at index v - 1; a mark already there is the first repeat.
  std::size_t repeat = values.size();
  for (std::size_t i = 0; i < values.size() && repeat == values.size(); ++i) {
    const auto seen = static_cast<std::size_t>((values[i] < 0 ? -values[i] : values[i]) - 1);
    if (values[seen] < 0) {
      repeat = i;
    } else {
      values[seen] = -values[seen];
    }
  }
  for (std::int64_t& value : values) value = value < 0 ? -value : value;
  if (repeat < values.size()) {
    std::size_t earlier = 0;
    while (values[earlier] != values[repeat]) ++earlier;
    FailRepeat(values, start, repeat, earlier, name);
  }
  ExpectLineFeed();
  Leave();
}

// Fixed tokens, tokens and lines.

void StrictStream::ReadFixedToken(std::string_view token) {
  // The token is compared whole in the buffer: a short text's length at most.
  if (token.size() > ShortText::kCapacity) ValidatorFault(texts::kBadStrictLength);
  Begin();
  const TokenView found = VisibleToken(token.size());
  if (found.longer || found.View() != token) {
    FailExpected(Offset(), Name{}, ShortText(texts::kExpectedFixed) + Text(token) + "\"");
  }
  pos_ += found.length;
  Leave();
}

std::size_t StrictStream::ReadRun(const CharSet& allowed, LengthRange length, char* held, std::string_view name,
                                  bool line) {
  if (length.min > length.max) ValidatorFault(texts::kBadStrictLength);
  // A token always ends at a blank; a line holds no CR or LF.
  CharSet taken = allowed;
  taken.Remove(kLineFeed);
  taken.Remove(kCarriageReturn);
  if (!line) {
    taken.Remove(kBlank);
    taken.Remove(kTab);
  }
  const RunCounter& counter = CounterFor(taken);
  Begin();
  const std::int64_t start = Offset();
  std::size_t count = 0;
  while (Have(0)) {
    const std::size_t available = end_ - pos_;
    const std::size_t room = length.max - count;
    // One byte past the limit is enough to know the run is too long.
    const std::size_t wanted = room < available ? room + 1 : available;
    const std::size_t run = counter.CountLeading(buffer_ + pos_, wanted);
    if (held != nullptr) std::memcpy(held + count, buffer_ + pos_, run < room ? run : room);
    pos_ += run;
    count += run;
    if (count > length.max) {
      const ShortText found = ShortText(line ? texts::kFoundLineLonger : texts::kFoundTokenLonger) +
                              DecimalText(static_cast<std::int64_t>(length.max));
      Fail(start, Name{name}, ShortText(line ? texts::kExpectedLineLength : texts::kExpectedTokenLength) +
                                  RangeText(DecimalText(static_cast<std::int64_t>(length.min)),
                                            DecimalText(static_cast<std::int64_t>(length.max))) +
                                  texts::kStrictFoundSeparator + found);
    }
    if (run < available) break;  // stopped at a byte outside the set
  }
  const bool at_end = !Have(0);
  const unsigned char stop = at_end ? 0 : buffer_[pos_];
  const bool run_ends = line ? (!at_end && stop == kLineFeed) : (at_end || IsSeparator(stop));
  if (!run_ends) {
    // A byte the run may not hold, or a line without its line feed.
    if (line && (at_end || stop == kCarriageReturn)) ExpectLineFeed();
    FailExpected(Offset(), Name{name}, texts::kExpectedAllowedCharacter);
  }
  if (count < length.min) {
    const ShortText range = RangeText(DecimalText(static_cast<std::int64_t>(length.min)),
                                      DecimalText(static_cast<std::int64_t>(length.max)));
    const ShortText expected = ShortText(line ? texts::kExpectedLineLength : texts::kExpectedTokenLength) + range;
    if (count == 0) FailExpected(start, Name{name}, expected);
    const ShortText found = ShortText(line ? texts::kFoundLineOfLength : texts::kFoundTokenOfLength) +
                            DecimalText(static_cast<std::int64_t>(count));
    Fail(start, Name{name}, expected + texts::kStrictFoundSeparator + found);
  }
  if (line) ExpectLineFeed();
  if (!name.empty() && ConstraintReportRequested()) {
    const auto size = static_cast<std::int64_t>(count);
    RecordIntegerConstraint(name, static_cast<std::int64_t>(length.min), static_cast<std::int64_t>(length.max), size,
                            size);
  }
  Leave();
  return count;
}

std::size_t StrictStream::ReadToken(const CharSet& allowed, LengthRange length, std::string_view name) {
  return ReadRun(allowed, length, nullptr, name, false);
}

std::string_view StrictStream::ReadTokenInto(const CharSet& allowed, LengthRange length, std::span<char> held,
                                             std::string_view name) {
  RequireRoom(held.size(), length.max);
  return {held.data(), ReadRun(allowed, length, held.data(), name, false)};
}

std::size_t StrictStream::ReadLine(const CharSet& allowed, LengthRange length, std::string_view name) {
  return ReadRun(allowed, length, nullptr, name, true);
}

std::string_view StrictStream::ReadLineInto(const CharSet& allowed, LengthRange length, std::span<char> held,
                                            std::string_view name) {
  RequireRoom(held.size(), length.max);
  return {held.data(), ReadRun(allowed, length, held.data(), name, true)};
}

}  // namespace realcheck
