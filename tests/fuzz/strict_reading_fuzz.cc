// Strict reading against a small model of its own: one fuzz input is a
// script of strict operations and the file they read; the file is read by
// the framework's strict stream (over the fuzz platform's files in memory,
// delivered a few bytes per read when asked) and by the model below, a
// plain cursor over the bytes written here from the rules alone. Both must
// agree on every value read, on whether and where the first fault is (its
// line and column, taken from the report), and the report must be one
// presentation error whose console text holds no control character.
//
//   byte 0   the most bytes one read delivers (0: no limit)
//   byte 1   its top bits 01: the file starts with a run of 'x' and a line
//            feed that ends 1 to 64 bytes (the low six bits) before the end
//            of the stream's second buffer fill, so the script's tokens meet
//            the buffer's end; its reads are then whole, since only a full
//            buffer moves the bytes it keeps to its start
//   then     the script, one byte per operation (the operation is the byte
//            modulo kOperations, its parameters the byte divided by it),
//            up to a byte FF; the rest is the file.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>
#include <string_view>
#include <vector>

#include "platform/utf8.h"
#include "realcheck/check_stream.h"
#include "realcheck/strict_stream.h"
#include "tests/fuzz/fuzz_platform.h"

using namespace realcheck;

namespace {

[[noreturn]] void Violation(const char* what, const std::string& detail = {}) {
  std::fprintf(stderr, "violated: %s %s\n", what, detail.c_str());
  std::abort();
}

void Require(bool holds, const char* what, const std::string& detail = {}) {
  if (!holds) Violation(what, detail);
}

// What the script can ask for; the filler before the file is operation -1.
enum Operation : int {
  kSpace,
  kNewline,
  kEnd,
  kInteger,
  kReal,
  kToken,
  kLine,
  kFixed,
  kIntegers,
  kBigInteger,
  kOperations,
};

struct IntegerRange {
  std::int64_t low;
  std::int64_t high;
};
const IntegerRange kIntegerRanges[] = {
    {1, 1000000000}, {-5, 5}, {0, 0}, {INT64_MIN, INT64_MAX}, {-100, -10}, {9, 10},
};

struct RealRange {
  const char* low;
  const char* high;
  RealForm form;
};
const RealRange kRealRanges[] = {
    {"0", "1", RealForm{1, 3, false}},
    {"-1e3", "1e3", RealForm{0, RealForm::kAnyDecimals, true}},
    {"-0.5", "2.25", RealForm{}},
    {"0.1", "0.3", RealForm{0, 30, false}},
    {"-7", "7", RealForm{2, 2, true}},
};

struct RunShape {
  CharSet set;
  std::size_t min;
  std::size_t max;
};
const RunShape kRunShapes[] = {
    {LowercaseLetters, 1, 5},
    {LowercaseLetters, 0, 100},
    {CharsOf("ab "), 2, 3},
    {GraphicCharacters, 1, 40},
    {CharsOf("x\x1A") | CharRange(0, 8), 0, 7},
    {CharRange(0, 255), 0, 20},
};

const char* const kBigLow = "-99999999999999999999999999";
const char* const kBigHigh = "100000000000000000000000000";

constexpr Order kOrders[] = {Order::kAny, Order::kNonDecreasing, Order::kIncreasing, Order::kNonIncreasing,
                             Order::kDecreasing};

// The model.

bool IsSeparator(unsigned char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// -?(0|[1-9][0-9]*), and not "-0".
bool IsCanonicalInteger(const std::string& t) {
  const std::size_t start = !t.empty() && t[0] == '-' ? 1 : 0;
  if (start == t.size()) return false;
  for (std::size_t i = start; i < t.size(); ++i) {
    if (!IsDigit(t[i])) return false;
  }
  if (t[start] == '0' && t.size() - start > 1) return false;
  return !(start == 1 && t == "-0");
}

// Canonical integers as (negative, digits), compared by sign, length, digits.
int CompareIntegers(const std::string& a, const std::string& b) {
  const bool an = a[0] == '-';
  const bool bn = b[0] == '-';
  if (an != bn) return an ? -1 : 1;
  const std::string ad = a.substr(an ? 1 : 0);
  const std::string bd = b.substr(bn ? 1 : 0);
  int magnitude = ad.size() != bd.size() ? (ad.size() < bd.size() ? -1 : 1) : (ad < bd ? -1 : (ad > bd ? 1 : 0));
  return an ? -magnitude : magnitude;
}

// A decimal as a fixed-point text: sign, then kPlaces digits before and after
// the point. Exponents are clamped: beyond 1000 no token of 255 bytes can
// come near the bounds used here, and its order against them stays.
constexpr int kPlaces = 1400;
struct Fixed {
  bool negative = false;
  std::string digits;  // kPlaces digits, the point, kPlaces digits, without the point
};
Fixed ToFixed(bool negative, const std::string& whole, const std::string& fraction, long long exponent) {
  if (exponent > 1000) exponent = 1000;
  if (exponent < -1000) exponent = -1000;
  Fixed f;
  f.digits.assign(2 * kPlaces, '0');
  const std::string all = whole + fraction;
  // Digit i of `all` stands for 10^(whole.size() - 1 - i + exponent).
  for (std::size_t i = 0; i < all.size(); ++i) {
    const long long power = static_cast<long long>(whole.size()) - 1 - static_cast<long long>(i) + exponent;
    const long long at = kPlaces - 1 - power;
    if (at >= 0 && at < 2 * kPlaces) f.digits[static_cast<std::size_t>(at)] = all[i];
  }
  f.negative = negative && f.digits.find_first_not_of('0') != std::string::npos;
  return f;
}
int CompareFixed(const Fixed& a, const Fixed& b) {
  if (a.negative != b.negative) return a.negative ? -1 : 1;
  const int magnitude = a.digits < b.digits ? -1 : (a.digits > b.digits ? 1 : 0);
  return a.negative ? -magnitude : magnitude;
}

// Splits a decimal text written the bounds' way: sign? digits ("." digits)? (e sign? digits)?
bool SplitDecimal(const std::string& t, bool allow_plus, bool& negative, std::string& whole, std::string& fraction,
                  long long& exponent, bool& has_exponent) {
  std::size_t i = 0;
  negative = false;
  if (i < t.size() && (t[i] == '-' || (allow_plus && t[i] == '+'))) negative = t[i++] == '-';
  while (i < t.size() && IsDigit(t[i])) whole += t[i++];
  bool point = false;
  if (i < t.size() && t[i] == '.') {
    point = true;
    ++i;
    while (i < t.size() && IsDigit(t[i])) fraction += t[i++];
  }
  has_exponent = false;
  exponent = 0;
  if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
    has_exponent = true;
    ++i;
    bool exponent_negative = false;
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) exponent_negative = t[i++] == '-';
    std::size_t digits = 0;
    while (i < t.size() && IsDigit(t[i])) {
      if (exponent < 100000) exponent = exponent * 10 + (t[i] - '0');
      ++i;
      ++digits;
    }
    if (digits == 0) return false;
    if (exponent_negative) exponent = -exponent;
  }
  if (point && fraction.empty()) return false;
  return i == t.size() && !whole.empty();
}

class Model {
 public:
  explicit Model(std::string_view bytes) : bytes_(bytes) {}

  bool failed() const { return failed_; }
  long long fault_line() const { return fault_line_; }
  long long fault_column() const { return fault_column_; }
  const std::vector<std::int64_t>& values() const { return values_; }

  void Run(int operation, int parameter) {
    if (failed_) return;
    if (operation < 0) {
      // The filler, `parameter` bytes 'x' that the harness wrote.
      at_ += static_cast<std::size_t>(parameter);
      return;
    }
    switch (operation) {
      case kSpace:
        Expect(' ');
        break;
      case kNewline:
        Newline();
        break;
      case kEnd:
        if (at_ < bytes_.size()) Fail(at_);
        break;
      case kInteger: {
        const IntegerRange& range = kIntegerRanges[parameter % static_cast<int>(std::size(kIntegerRanges))];
        Integer(range.low, range.high, nullptr);
        break;
      }
      case kReal:
        Real(kRealRanges[parameter % static_cast<int>(std::size(kRealRanges))]);
        break;
      case kToken:
        ReadRun(kRunShapes[parameter % static_cast<int>(std::size(kRunShapes))], false);
        break;
      case kLine:
        ReadRun(kRunShapes[parameter % static_cast<int>(std::size(kRunShapes))], true);
        break;
      case kFixed:
        if (Token() != "YES") Fail(at_);
        if (!failed_) at_ += 3;
        break;
      case kIntegers:
        Integers(parameter);
        break;
      case kBigInteger:
        BigInteger();
        break;
      default:
        break;
    }
  }

 private:
  // The token at the cursor: the bytes up to a separator or the end.
  std::string Token() const {
    std::size_t end = at_;
    while (end < bytes_.size() && !IsSeparator(static_cast<unsigned char>(bytes_[end]))) ++end;
    return std::string(bytes_.substr(at_, end - at_));
  }

  void Fail(std::size_t offset) {
    failed_ = true;
    fault_line_ = 1;
    std::size_t line_start = 0;
    // memchr, so that the filler's long line is passed at once.
    const char* const start = bytes_.data();
    for (const char* feed = static_cast<const char*>(std::memchr(start, '\n', offset)); feed != nullptr;
         feed = static_cast<const char*>(std::memchr(feed + 1, '\n', offset - static_cast<std::size_t>(feed + 1 - start)))) {
      ++fault_line_;
      line_start = static_cast<std::size_t>(feed - start) + 1;
    }
    fault_column_ = static_cast<long long>(offset - line_start) + 1;
  }

  void Expect(char c) {
    if (at_ < bytes_.size() && bytes_[at_] == c) {
      ++at_;
    } else {
      Fail(at_);
    }
  }

  void Newline() { Expect('\n'); }

  // Reads one integer; with `previous`, also its order against it.
  void Integer(std::int64_t low, std::int64_t high, const std::int64_t* previous, Order order = Order::kAny) {
    const std::string token = Token();
    if (!IsCanonicalInteger(token) || CompareIntegers(token, std::to_string(low)) < 0 ||
        CompareIntegers(token, std::to_string(high)) > 0) {
      Fail(at_);
      return;
    }
    const std::int64_t value = std::stoll(token);
    if (previous != nullptr) {
      const bool keeps = order == Order::kAny || (order == Order::kNonDecreasing && value >= *previous) ||
                         (order == Order::kIncreasing && value > *previous) ||
                         (order == Order::kNonIncreasing && value <= *previous) ||
                         (order == Order::kDecreasing && value < *previous);
      if (!keeps) {
        Fail(at_);
        return;
      }
    }
    values_.push_back(value);
    at_ += token.size();
  }

  void Integers(int parameter) {
    const std::size_t count = static_cast<std::size_t>(parameter % 4);
    const Order order = kOrders[(parameter / 4) % static_cast<int>(std::size(kOrders))];
    std::int64_t previous = 0;
    for (std::size_t i = 0; i < count && !failed_; ++i) {
      if (i > 0) Expect(' ');
      if (failed_) return;
      Integer(-1000, 1000, i > 0 ? &previous : nullptr, order);
      if (!failed_) previous = values_.back();
    }
    if (!failed_) Newline();
  }

  void BigInteger() {
    const std::string token = Token();
    if (token.size() > 254 || !IsCanonicalInteger(token) || CompareIntegers(token, kBigLow) < 0 ||
        CompareIntegers(token, kBigHigh) > 0) {
      Fail(at_);
      return;
    }
    at_ += token.size();
  }

  void Real(const RealRange& range) {
    const std::string token = Token();
    bool negative = false;
    bool has_exponent = false;
    std::string whole;
    std::string fraction;
    long long exponent = 0;
    const bool canonical = token.size() <= 255 && !token.empty() && token[0] != '+' &&
                           SplitDecimal(token, false, negative, whole, fraction, exponent, has_exponent) &&
                           !(whole.size() > 1 && whole[0] == '0') && (!has_exponent || range.form.exponent) &&
                           static_cast<int>(fraction.size()) >= range.form.min_decimals &&
                           static_cast<int>(fraction.size()) <= range.form.max_decimals;
    if (!canonical) {
      Fail(at_);
      return;
    }
    const Fixed value = ToFixed(negative, whole, fraction, exponent);
    // "-0.0" is no canonical real: a minus before a zero value.
    if (negative && !value.negative && (whole + fraction).find_first_not_of('0') == std::string::npos) {
      Fail(at_);
      return;
    }
    bool bound_negative = false;
    bool bound_exponent = false;
    std::string bound_whole;
    std::string bound_fraction;
    long long bound_power = 0;
    SplitDecimal(range.low, true, bound_negative, bound_whole, bound_fraction, bound_power, bound_exponent);
    const Fixed low = ToFixed(bound_negative, bound_whole, bound_fraction, bound_power);
    bound_whole.clear();
    bound_fraction.clear();
    SplitDecimal(range.high, true, bound_negative, bound_whole, bound_fraction, bound_power, bound_exponent);
    const Fixed high = ToFixed(bound_negative, bound_whole, bound_fraction, bound_power);
    if (CompareFixed(value, low) < 0 || CompareFixed(value, high) > 0) {
      Fail(at_);
      return;
    }
    at_ += token.size();
  }

  void ReadRun(const RunShape& shape, bool line) {
    if (failed_) return;
    const std::size_t start = at_;
    std::size_t end = at_;
    const auto belongs = [&](unsigned char c) {
      if (c == '\n' || c == '\r') return false;
      if (!line && (c == ' ' || c == '\t')) return false;
      return shape.set.Contains(c);
    };
    while (end < bytes_.size() && belongs(static_cast<unsigned char>(bytes_[end]))) ++end;
    const std::size_t length = end - start;
    if (length > shape.max) {
      Fail(start);
      return;
    }
    const bool at_end = end == bytes_.size();
    const unsigned char stop = at_end ? 0 : static_cast<unsigned char>(bytes_[end]);
    if (line ? (at_end || stop != '\n') : (!at_end && !IsSeparator(stop))) {
      Fail(end);
      return;
    }
    if (length < shape.min) {
      Fail(start);
      return;
    }
    at_ = end;
    if (line) ++at_;
  }

  std::string_view bytes_;
  std::size_t at_ = 0;
  bool failed_ = false;
  long long fault_line_ = 0;
  long long fault_column_ = 0;
  std::vector<std::int64_t> values_;
};

// The framework's strict stream on the same script.

std::vector<std::int64_t> real_values;

void RunStrict(int operation, int parameter) {
  StrictStream& in = StrictOutput;
  switch (operation) {
    case kSpace:
      in.ReadSpace();
      break;
    case kNewline:
      in.ReadNewline();
      break;
    case kEnd:
      in.ReadEndOfFile();
      break;
    case kInteger: {
      const IntegerRange& range = kIntegerRanges[parameter % static_cast<int>(std::size(kIntegerRanges))];
      real_values.push_back(in.ReadInteger(range.low, range.high));
      break;
    }
    case kReal: {
      const RealRange& range = kRealRanges[parameter % static_cast<int>(std::size(kRealRanges))];
      in.ReadReal(range.low, range.high, range.form);
      break;
    }
    case kToken:
    case kLine: {
      const RunShape& shape = kRunShapes[parameter % static_cast<int>(std::size(kRunShapes))];
      static char held[100];
      const std::size_t length = operation == kToken ? in.ReadTokenInto(shape.set, {shape.min, shape.max}, held).size()
                                                     : in.ReadLineInto(shape.set, {shape.min, shape.max}, held).size();
      Require(length >= shape.min && length <= shape.max, "a run's length within its bounds");
      break;
    }
    case kFixed:
      in.ReadFixedToken("YES");
      break;
    case kIntegers: {
      std::int64_t values[3];
      const std::size_t count = static_cast<std::size_t>(parameter % 4);
      in.ReadIntegers(std::span(values, count), -1000, 1000, kOrders[(parameter / 4) % static_cast<int>(std::size(kOrders))]);
      for (std::size_t i = 0; i < count; ++i) real_values.push_back(values[i]);
      break;
    }
    case kBigInteger:
      in.ReadBigInteger(kBigLow, kBigHigh);
      break;
    default:
      break;
  }
}

// "Строка L, столбец C" at the start of the report's comment.
bool ParsePosition(std::string_view text, long long& line, long long& column) {
  const std::string_view line_word = "Строка ";
  const std::string_view column_word = ", столбец ";
  if (text.substr(0, line_word.size()) != line_word) return false;
  text.remove_prefix(line_word.size());
  line = 0;
  while (!text.empty() && IsDigit(text[0])) line = line * 10 + (text[0] - '0'), text.remove_prefix(1);
  if (text.substr(0, column_word.size()) != column_word) return false;
  text.remove_prefix(column_word.size());
  column = 0;
  while (!text.empty() && IsDigit(text[0])) column = column * 10 + (text[0] - '0'), text.remove_prefix(1);
  return true;
}

void CheckConsoleCharacters(std::string_view console) {
  while (!console.empty()) {
    std::size_t length = 0;
    const char32_t character = DecodeUtf8(console, length);
    Require(character != kNoCharacter, "console text is valid UTF-8");
    Require(character == '\r' || character == '\n' || (character >= 0x20 && character != 0x7F),
            "console holds no control character");
    console.remove_prefix(length);
  }
}

constexpr std::size_t kSecondFillEnd = CheckStream::kFirstReadSize + CheckStream::kBufferSize;
std::string file;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return -1;
  std::vector<std::pair<int, int>> script;
  std::size_t at = 2;
  while (at < size && data[at] != 0xFF) {
    script.emplace_back(data[at] % kOperations, data[at] / kOperations);
    ++at;
  }
  const std::string_view rest(reinterpret_cast<const char*>(data) + (at < size ? at + 1 : size),
                              at < size ? size - at - 1 : 0);
  file.clear();
  const bool filled = (data[1] & 0xC0) == 0x40;
  if (filled) {
    // The filler and its line feed end 1 to 64 bytes before the second fill's end.
    const std::size_t filler = kSecondFillEnd - 2 - (data[1] % 64);
    file.assign(filler, 'x');
    file += '\n';
    script.insert(script.begin(), {{-1, static_cast<int>(filler)}, {kNewline, 0}});
  }
  file.append(rest);

  Model model(file);
  for (const auto& [operation, parameter] : script) model.Run(operation, parameter);

  FuzzWorldSetup setup;
  setup.files[FuzzOutput].exists = true;
  setup.files[FuzzOutput].bytes = file;
  setup.most_per_read = filled ? 0 : data[0];
  for (CheckStream* stream : {&InputStream, &OutputStream, &AnswerStream}) {
    stream->~CheckStream();
    new (stream) CheckStream();
  }
  StrictOutput.~StrictStream();
  new (&StrictOutput) StrictStream(OutputStream);
  ResetFuzzWorld(setup);
  real_values.clear();
  int status = -1;
  try {
    OutputStream.Open(kFuzzOutputName, RoleOutput);
    for (const auto& [operation, parameter] : script) {
      if (operation < 0) {
        StrictOutput.ReadToken(CharsOf("x"), {static_cast<std::size_t>(parameter), static_cast<std::size_t>(parameter)});
        continue;
      }
      RunStrict(operation, parameter);
    }
  } catch (const ProcessEnded& ended) {
    status = ended.status;
  }
  const FuzzWorldRecord& world = FuzzWorld();
  CheckConsoleCharacters(world.console);
  const std::string console(world.console);
  Require(real_values == std::vector<std::int64_t>(model.values().begin(), model.values().begin() +
                                                                            static_cast<std::ptrdiff_t>(real_values.size())),
          "the values read agree with the model's", console);
  if (!model.failed()) {
    Require(status == -1, "the script runs through where the model does", console);
    Require(real_values.size() == model.values().size(), "as many values as the model's");
    return 0;
  }
  Require(status == 2, "a fault is a presentation error", console);
  const std::string_view prefix = "PE Неверный формат вывода ";
  Require(console.rfind(prefix, 0) == 0, "the report is the output's presentation error", console);
  long long line = 0;
  long long column = 0;
  Require(ParsePosition(std::string_view(console).substr(prefix.size()), line, column), "the fault names its place",
          console);
  Require(line == model.fault_line() && column == model.fault_column(), "the fault's place is the model's",
          console + " model: " + std::to_string(model.fault_line()) + ":" + std::to_string(model.fault_column()));
  return 0;
}
