#include "realcheck/decimal.h"

#include <bit>
#include <cstdint>
#include <cstring>

#include "framework/decimal_digits.h"

namespace realcheck {

// ---------------------------------------------------------------------------
// Reading
// ---------------------------------------------------------------------------

namespace {

// A 64-bit integer holds any 19 decimal digits.
constexpr std::uint32_t kHeadDigits = 19;

std::int64_t CountUp(std::int64_t count) { return count < kDigitCountLimit ? count + 1 : count; }
}  // namespace

void DecimalReader::Start(DecimalNumber& number) {
  *this = DecimalReader();
  number_ = &number;
  number.negative = false;
  number.holding = DecimalHolding::kExact;
  number.digit_count = 0;
  number.lead = 0;
  number.head = 0;
  number.head_digits = 0;
}

// Digits before the first nonzero one only move the point; zeros after a
// nonzero digit wait until the next nonzero digit shows they are not trailing.
void DecimalReader::TakeDigit(std::uint8_t digit, bool in_fraction) {
  if (!significant_) {
    if (digit == 0) {
      if (in_fraction) fraction_zeros_ = CountUp(fraction_zeros_);
      return;
    }
    significant_ = true;
  }
  if (!in_fraction) integer_digits_ = CountUp(integer_digits_);
  if (digit == 0) {
    pending_zeros_ = CountUp(pending_zeros_);
    return;
  }
  DecimalNumber& number = *number_;
  const auto room = static_cast<std::int64_t>(kMaxSignificantDigits - number.digit_count);
  if (dropped_nonzero_ || pending_zeros_ + 1 > room) {
    dropped_nonzero_ = true;
    return;
  }
  for (; pending_zeros_ > 0; --pending_zeros_) number.digits[number.digit_count++] = 0;
  number.digits[number.digit_count++] = digit;
}

void DecimalReader::TakeExponentDigit(std::uint8_t digit) {
  if (exponent_beyond_) return;
  // exponent * 10 + digit reaches the limit exactly when exponent reaches a
  // tenth of it; it is not formed then, so it never overflows.
  if (exponent_ >= kExponentLimit / kDecimalBase) {
    exponent_beyond_ = true;
    return;
  }
  exponent_ = exponent_ * kDecimalBase + digit;
}

void DecimalReader::Feed(std::string_view piece) {
  for (const char c : piece) {
    const bool digit = IsDecimalDigit(c);
    const auto value = static_cast<std::uint8_t>(c - '0');
    const bool sign = c == '+' || c == '-';
    switch (state_) {
      case State::kStart:
        if (sign) {
          number_->negative = c == '-';
          state_ = State::kSign;
          break;
        }
        [[fallthrough]];
      case State::kSign:
        if (digit) {
          TakeDigit(value, false);
          state_ = State::kIntegerDigits;
        } else if (c == '.') {
          state_ = State::kPointAlone;
        } else {
          state_ = State::kError;
        }
        break;
      case State::kIntegerDigits:
        if (digit) {
          TakeDigit(value, false);
        } else if (c == '.') {
          state_ = State::kPointAfterDigits;
        } else if (c == 'e' || c == 'E') {
          state_ = State::kExponentMark;
        } else {
          state_ = State::kError;
        }
        break;
      case State::kPointAfterDigits:
      case State::kFractionDigits:
        if (digit) {
          TakeDigit(value, true);
          state_ = State::kFractionDigits;
        } else if (c == 'e' || c == 'E') {
          state_ = State::kExponentMark;
        } else {
          state_ = State::kError;
        }
        break;
      case State::kPointAlone:
        if (digit) {
          TakeDigit(value, true);
          state_ = State::kFractionDigits;
        } else {
          state_ = State::kError;
        }
        break;
      case State::kExponentMark:
        if (sign) {
          exponent_negative_ = c == '-';
          state_ = State::kExponentSign;
          break;
        }
        [[fallthrough]];
      case State::kExponentSign:
      case State::kExponentDigits:
        if (digit) {
          TakeExponentDigit(value);
          state_ = State::kExponentDigits;
        } else {
          state_ = State::kError;
        }
        break;
      case State::kError:
        return;
    }
  }
}

bool DecimalReader::Finish() {
  if (state_ != State::kIntegerDigits && state_ != State::kPointAfterDigits && state_ != State::kFractionDigits &&
      state_ != State::kExponentDigits) {
    return false;
  }
  DecimalNumber& number = *number_;
  if (!significant_) return true;  // zero, whatever its exponent
  if (exponent_beyond_) {
    number.holding = exponent_negative_ ? DecimalHolding::kTiny : DecimalHolding::kHuge;
    number.digit_count = 0;
    return true;
  }
  const std::int64_t first = integer_digits_ > 0 ? integer_digits_ - 1 : -(fraction_zeros_ + 1);
  number.lead = first + (exponent_negative_ ? -exponent_ : exponent_);
  number.holding = dropped_nonzero_ ? DecimalHolding::kTruncated : DecimalHolding::kExact;
  number.head_digits = number.digit_count < kHeadDigits ? number.digit_count : kHeadDigits;
  for (std::uint32_t i = 0; i < number.head_digits; ++i) number.head = number.head * kDecimalBase + number.digits[i];
  return true;
}

namespace {

// The digits' run from `begin` while they are digits.
const char* SkipDecimalDigits(const char* begin, const char* end) {
  if constexpr (kDigitWordsInMemoryOrder) {
    while (static_cast<std::size_t>(end - begin) >= kDigitWordBytes) {
      std::uint64_t word = 0;
      std::memcpy(&word, begin, kDigitWordBytes);
      const int digits = LeadingDigitsInWord(word);
      begin += digits;
      if (digits < static_cast<int>(kDigitWordBytes)) return begin;
    }
  }
  while (begin != end && IsDecimalDigit(*begin)) ++begin;
  return begin;
}

// Holds the significant digits of the runs [first, first_end) and
// [second, second_end) (the integer and the fraction digits from the first
// nonzero one on) as DecimalReader holds them: up to kMaxSignificantDigits,
// the last held one nonzero; a nonzero digit beyond makes them truncated.
void HoldDigits(const char* first, const char* first_end, const char* second, const char* second_end,
                DecimalNumber& number) {
  std::uint32_t count = 0;
  std::uint32_t nonzero_end = 0;  // one past the last nonzero digit held
  bool dropped = false;
  const auto hold = [&](const char* begin, const char* end) {
    for (const char* c = begin; c != end; ++c) {
      const auto digit = static_cast<std::uint8_t>(*c - '0');
      if (count == kMaxSignificantDigits) {
        if (digit != 0) dropped = true;
        continue;
      }
      number.digits[count++] = digit;
      if (digit != 0) nonzero_end = count;
    }
  };
  hold(first, first_end);
  hold(second, second_end);
  number.digit_count = nonzero_end;
  number.holding = dropped ? DecimalHolding::kTruncated : DecimalHolding::kExact;
}

}  // namespace

namespace {

// Reads the exponent after "e" or "E" at `next`, as TakeExponentDigit does;
// false when it has no digit. `next` moves past its digits.
bool ReadDecimalExponent(const char*& next, const char* end, bool& negative, bool& beyond, std::int64_t& exponent) {
  if (next != end && (*next == '+' || *next == '-')) negative = *next++ == '-';
  const char* const digits_end = SkipDecimalDigits(next, end);
  if (digits_end == next) return false;
  for (; next != digits_end && !beyond; ++next) {
    beyond = exponent >= kExponentLimit / kDecimalBase;
    if (!beyond) exponent = exponent * kDecimalBase + (*next - '0');
  }
  next = digits_end;
  return true;
}

// The value of the first `count` digits (at most kHeadDigits), eight at a
// time where the machine allows.
std::uint64_t HeadOf(const std::uint8_t* digits, std::uint32_t count) {
  constexpr std::uint64_t kEightDigits = 100000000;  // 10^8
  std::uint64_t head = 0;
  std::uint32_t i = 0;
  if constexpr (kDigitWordsInMemoryOrder) {
    for (; count - i >= kDigitWordBytes; i += static_cast<std::uint32_t>(kDigitWordBytes)) {
      std::uint64_t values = 0;
      std::memcpy(&values, digits + i, kDigitWordBytes);
      head = head * kEightDigits + ValueOfDigitValues(values);
    }
  }
  for (; i < count; ++i) head = head * kDecimalBase + digits[i];
  return head;
}

// ParseDecimal for a text of at most kMaxSignificantDigits bytes, which holds
// every digit it has: one pass that takes each digit once, with no bound to
// check and the head summed on the way.
bool ParseShortDecimal(std::string_view text, DecimalNumber& number) {
  const char* next = text.data();
  const char* const end = next + text.size();
  bool negative = false;
  if (next != end && (*next == '+' || *next == '-')) negative = *next++ == '-';
  std::uint32_t count = 0;        // digits held, from the first nonzero one
  std::uint32_t nonzero_end = 0;  // one past the last nonzero digit held
  const auto hold = [&](const char* from, const char* to) {
    if constexpr (kDigitWordsInMemoryOrder) {
      // Eight at a time: the digits' values are the bytes less '0', stored
      // as they stand; the last nonzero one is the word's highest nonzero byte.
      for (; static_cast<std::size_t>(to - from) >= kDigitWordBytes; from += kDigitWordBytes) {
        std::uint64_t values = 0;
        std::memcpy(&values, from, kDigitWordBytes);
        values -= digit_words::kZeros;
        std::memcpy(number.digits + count, &values, kDigitWordBytes);
        count += static_cast<std::uint32_t>(kDigitWordBytes);
        if (values != 0) {
          nonzero_end = count - static_cast<std::uint32_t>(std::countl_zero(values) / digit_words::kBitsPerByte);
        }
      }
    }
    for (; from != to; ++from) {
      const auto digit = static_cast<std::uint8_t>(*from - '0');
      number.digits[count++] = digit;
      if (digit != 0) nonzero_end = count;
    }
  };
  const char* const integer = next;
  while (next != end && *next == '0') ++next;  // leading zeros leave the value alone
  const char* const integer_end = SkipDecimalDigits(next, end);
  hold(next, integer_end);
  const auto integer_digits = static_cast<std::int64_t>(count);
  next = integer_end;
  bool any_digit = integer_end != integer;
  std::int64_t fraction_zeros = 0;
  if (next != end && *next == '.') {
    const char* const fraction = ++next;
    if (count == 0) {
      while (next != end && *next == '0') ++next;
      fraction_zeros = next - fraction;
    }
    const char* const fraction_end = SkipDecimalDigits(next, end);
    hold(next, fraction_end);
    next = fraction_end;
    any_digit = any_digit || fraction_end != fraction;
  }
  if (!any_digit) return false;
  bool exponent_negative = false;
  bool exponent_beyond = false;
  std::int64_t exponent = 0;
  if (next != end && (*next == 'e' || *next == 'E')) {
    ++next;
    if (!ReadDecimalExponent(next, end, exponent_negative, exponent_beyond, exponent)) return false;
  }
  if (next != end) return false;
  number.negative = negative;
  number.holding = DecimalHolding::kExact;
  number.digit_count = 0;
  number.lead = 0;
  number.head = 0;
  number.head_digits = 0;
  if (nonzero_end == 0) return true;  // zero, whatever its exponent
  if (exponent_beyond) {
    number.holding = exponent_negative ? DecimalHolding::kTiny : DecimalHolding::kHuge;
    return true;
  }
  const std::int64_t first_power = integer_digits > 0 ? integer_digits - 1 : -(fraction_zeros + 1);
  number.lead = first_power + (exponent_negative ? -exponent : exponent);
  number.digit_count = nonzero_end;
  number.head_digits = nonzero_end < kHeadDigits ? nonzero_end : kHeadDigits;
  number.head = HeadOf(number.digits, number.head_digits);
  return true;
}

}  // namespace

// The same rules as DecimalReader's, in one pass over a whole text: the
// tests hold the two to the same results.
bool ParseDecimal(std::string_view text, DecimalNumber& number) {
  if (text.size() <= kMaxSignificantDigits) return ParseShortDecimal(text, number);
  number.negative = false;
  number.holding = DecimalHolding::kExact;
  number.digit_count = 0;
  number.lead = 0;
  number.head = 0;
  number.head_digits = 0;
  const char* next = text.data();
  const char* const end = next + text.size();
  if (next != end && (*next == '+' || *next == '-')) number.negative = *next++ == '-';
  const char* const integer = next;
  const char* const integer_end = SkipDecimalDigits(integer, end);
  next = integer_end;
  const char* fraction = next;
  const char* fraction_end = next;
  if (next != end && *next == '.') {
    fraction = next + 1;
    fraction_end = SkipDecimalDigits(fraction, end);
    next = fraction_end;
  }
  if (integer == integer_end && fraction == fraction_end) return false;  // no digit at all
  bool exponent_negative = false;
  bool exponent_beyond = false;
  std::int64_t exponent = 0;
  if (next != end && (*next == 'e' || *next == 'E')) {
    ++next;
    if (!ReadDecimalExponent(next, end, exponent_negative, exponent_beyond, exponent)) return false;
  }
  if (next != end) return false;

  // The first significant digit, in the integer digits or the fraction's.
  const char* first = integer;
  while (first != integer_end && *first == '0') ++first;
  std::int64_t first_power = 0;
  if (first != integer_end) {
    first_power = integer_end - first - 1;
    HoldDigits(first, integer_end, fraction, fraction_end, number);
  } else {
    first = fraction;
    while (first != fraction_end && *first == '0') ++first;
    if (first == fraction_end) return true;  // zero, whatever its exponent
    first_power = -(first - fraction) - 1;
    HoldDigits(first, fraction_end, fraction_end, fraction_end, number);
  }
  if (exponent_beyond) {
    number.holding = exponent_negative ? DecimalHolding::kTiny : DecimalHolding::kHuge;
    number.digit_count = 0;
    return true;
  }
  number.lead = first_power + (exponent_negative ? -exponent : exponent);
  number.head_digits = number.digit_count < kHeadDigits ? number.digit_count : kHeadDigits;
  for (std::uint32_t i = 0; i < number.head_digits; ++i) number.head = number.head * kDecimalBase + number.digits[i];
  return true;
}

// ---------------------------------------------------------------------------
// Exact decimal arithmetic
// ---------------------------------------------------------------------------

namespace {

// A signed decimal: digits[0] has the power 10^lead, digits[i] 10^(lead - i).
// Normalised: the first and the last digit nonzero; count 0 is zero.
struct Term {
  int sign = 1;  // +1 or -1
  const std::uint8_t* digits = nullptr;
  std::uint32_t count = 0;
  std::int64_t lead = 0;

  bool IsZero() const { return count == 0; }
  std::int64_t Last() const { return lead - static_cast<std::int64_t>(count) + 1; }  // the last digit's power
};

Term Negated(Term t) {
  t.sign = -t.sign;
  return t;
}

Term TermOf(const DecimalNumber& n) {
  return Term{n.negative ? -1 : 1, n.digits, n.digit_count, n.lead};
}

// Drops leading and trailing zeros from digits[0, count) with the power of digits[0] `lead`.
Term Normalised(int sign, const std::uint8_t* digits, std::uint32_t count, std::int64_t lead) {
  std::uint32_t first = 0;
  while (first < count && digits[first] == 0) ++first;
  if (first == count) return Term{};
  std::uint32_t end = count;
  while (digits[end - 1] == 0) --end;
  return Term{sign, digits + first, end - first, lead - first};
}

// Orders |x| and |y|, both nonzero: by the power of the first digit, then
// digit by digit; with one a prefix of the other, the longer is larger, since
// its further digits end in a nonzero one.
int CompareTermMagnitudes(const Term& x, const Term& y) {
  if (x.lead != y.lead) return x.lead < y.lead ? -1 : 1;
  const std::uint32_t common = x.count < y.count ? x.count : y.count;
  for (std::uint32_t i = 0; i < common; ++i) {
    if (x.digits[i] != y.digits[i]) return x.digits[i] < y.digits[i] ? -1 : 1;
  }
  if (x.count == y.count) return 0;
  return x.count < y.count ? -1 : 1;
}

// The sum's room: two numbers of up to 2 * kMaxSignificantDigits digits (a
// product) whose first digits are at most a power of ten apart, with a carry.
constexpr std::size_t kSumCapacity = 2 * kMaxSignificantDigits + 8;
constexpr std::size_t kProductCapacity = 2 * kMaxSignificantDigits;

struct SumBuffer {
  std::uint8_t digits[kSumCapacity];
};
struct ProductBuffer {
  std::uint8_t digits[kProductCapacity];
};
// The one-digit value 1, for bounds such as 10^kBeyondLead.
constexpr std::uint8_t kOneDigit[1] = {1};

// The digit of t at the power 10^power (0 outside its digits).
int DigitAt(const Term& t, std::int64_t power) {
  if (power > t.lead || power < t.Last()) return 0;
  return t.digits[t.lead - power];
}

// x + y, column by column from the right. Digits below the buffer's reach
// (only when the two lie thousands of digits apart) are dropped, and `exact`
// says whether any was: the last digit of a term is nonzero.
Term Add(const Term& x, const Term& y, SumBuffer& buffer, bool& exact) {
  exact = true;
  if (x.IsZero()) return y;
  if (y.IsZero()) return x;
  const std::int64_t high = (x.lead > y.lead ? x.lead : y.lead) + 1;  // room for a carry
  std::int64_t low = x.Last() < y.Last() ? x.Last() : y.Last();
  constexpr auto kReach = static_cast<std::int64_t>(kSumCapacity);
  if (high - low + 1 > kReach) {
    low = high - kReach + 1;
    exact = x.Last() >= low && y.Last() >= low;
  }
  const auto width = static_cast<std::uint32_t>(high - low + 1);
  std::uint8_t* out = buffer.digits;
  int sign = x.sign;
  if (x.sign == y.sign) {
    int carry = 0;
    for (std::uint32_t i = width; i-- > 0;) {
      const std::int64_t power = high - static_cast<std::int64_t>(i);
      const int value = DigitAt(x, power) + DigitAt(y, power) + carry;
      carry = value / kDecimalBase;
      out[i] = static_cast<std::uint8_t>(value % kDecimalBase);
    }
  } else {
    const int order = CompareTermMagnitudes(x, y);
    if (order == 0) return Term{};
    const Term& larger = order > 0 ? x : y;
    const Term& smaller = order > 0 ? y : x;
    sign = larger.sign;
    int borrow = 0;
    for (std::uint32_t i = width; i-- > 0;) {
      const std::int64_t power = high - static_cast<std::int64_t>(i);
      int value = DigitAt(larger, power) - DigitAt(smaller, power) - borrow;
      borrow = value < 0 ? 1 : 0;
      value += borrow * kDecimalBase;
      out[i] = static_cast<std::uint8_t>(value);
    }
  }
  return Normalised(sign, out, width, high);
}

// |x| * |y|, row by row: each digit of x times y added into the product's
// digits from the right, its carry passed along (a step is at most
// 9 + 9 * 9 + 9 = 99). Digit i of x and digit j of y meet in place i + j + 1;
// place 0 takes the last carry. Kept in digits rather than in wider columns,
// so that the scratch space stays small: every check that links the exact
// tolerances keeps to the stated address space.
Term MultiplyMagnitudes(const Term& x, const Term& y, ProductBuffer& buffer) {
  if (x.IsZero() || y.IsZero()) return Term{};
  const std::uint32_t width = x.count + y.count;
  std::uint8_t* const digits = buffer.digits;
  for (std::uint32_t k = 0; k < width; ++k) digits[k] = 0;
  for (std::uint32_t i = x.count; i-- > 0;) {
    const std::uint32_t digit = x.digits[i];
    if (digit == 0) continue;
    std::uint32_t carry = 0;
    for (std::uint32_t j = y.count; j-- > 0;) {
      const std::uint32_t value = digits[i + j + 1] + digit * y.digits[j] + carry;
      digits[i + j + 1] = static_cast<std::uint8_t>(value % kDecimalBase);
      carry = value / kDecimalBase;
    }
    for (std::uint32_t k = i; carry != 0; --k) {
      const std::uint32_t value = digits[k] + carry;
      digits[k] = static_cast<std::uint8_t>(value % kDecimalBase);
      carry = value / kDecimalBase;
    }
  }
  // Place 0 has the power lead_x + lead_y + 1.
  return Normalised(1, digits, width, x.lead + y.lead + 1);
}

int SignOf(const Term& t) { return t.IsZero() ? 0 : t.sign; }

// The sign of x + y, without forming it.
int SignOfSum(const Term& x, const Term& y) {
  if (x.IsZero()) return SignOf(y);
  if (y.IsZero()) return SignOf(x);
  if (x.sign == y.sign) return x.sign;
  const int order = CompareTermMagnitudes(x, y);
  return order == 0 ? 0 : order > 0 ? x.sign : y.sign;
}

// The sign of t0 + t1 + t2, exactly. Ordered by their first digits' powers,
// a term at least two powers above both others outweighs them together
// (|others| < 2 * 10^(lead - 1)). Otherwise the two largest lie within a
// power of ten, so their sum is formed exactly in a bounded buffer, and only
// compared with the third.
int SignOfSum(Term t0, Term t1, Term t2, SumBuffer& buffer) {
  Term terms[3] = {t0, t1, t2};
  int count = 0;
  for (const Term& t : {t0, t1, t2}) {
    if (!t.IsZero()) terms[count++] = t;
  }
  if (count == 0) return 0;
  // Largest power first.
  for (int i = 0; i < count; ++i) {
    for (int j = i + 1; j < count; ++j) {
      if (terms[j].lead > terms[i].lead) {
        const Term kept = terms[i];
        terms[i] = terms[j];
        terms[j] = kept;
      }
    }
  }
  if (count == 1 || terms[0].lead - terms[1].lead >= 2) return terms[0].sign;
  bool exact = true;
  const Term partial = Add(terms[0], terms[1], buffer, exact);  // exact: within a power, at most kSumCapacity - 2 digits
  return count == 2 ? SignOf(partial) : SignOfSum(partial, terms[2]);
}

}  // namespace

// ---------------------------------------------------------------------------
// The decision
// ---------------------------------------------------------------------------

namespace {

struct Scratch {
  SumBuffer sum;
  ProductBuffer product;
  std::uint8_t endpoint[kMaxSignificantDigits + 1];
};
Scratch TheScratch;

// An end of the interval the output lies in: a value, or an infinity.
struct End {
  bool infinite = false;
  Term value;
};

// The interval an output lies in: [low, high] when exact (low = high), the
// open (low, high) otherwise.
struct OutputInterval {
  bool exact = true;
  End low;
  End high;
};

// The far end of a truncated number's magnitude: what is held plus one unit
// in the last place held. The reading stops holding at the first nonzero
// digit that does not fit, so the first kMaxSignificantDigits places are all
// known (the held digits, then zeros), and the rest adds more than nothing
// and less than one unit there.
Term NextUp(const Term& held, std::uint8_t* digits) {
  constexpr std::uint32_t kPlaces = kMaxSignificantDigits;
  digits[0] = 0;  // room for a carry
  for (std::uint32_t i = 0; i < kPlaces; ++i) digits[i + 1] = i < held.count ? held.digits[i] : 0;
  std::uint32_t at = kPlaces;
  while (digits[at] == kDecimalBase - 1) digits[at--] = 0;
  ++digits[at];
  return Normalised(1, digits, kPlaces + 1, held.lead + 1);
}

OutputInterval IntervalOf(const DecimalNumber& s, std::uint8_t* endpoint) {
  const int sign = s.negative ? -1 : 1;
  OutputInterval interval;
  Term near;  // the end nearer zero
  End far;    // the end farther from zero
  switch (s.holding) {
    case DecimalHolding::kExact:
      interval.low.value = interval.high.value = TermOf(s);
      return interval;
    case DecimalHolding::kTruncated:
      near = TermOf(s);
      far.value = NextUp(near, endpoint);
      break;
    case DecimalHolding::kHuge:
      near = Term{1, kOneDigit, 1, kBeyondLead};
      far.infinite = true;
      break;
    case DecimalHolding::kTiny:
      far.value = Term{1, kOneDigit, 1, -kBeyondLead};
      break;
  }
  interval.exact = false;
  near.sign = sign;
  far.value.sign = sign;
  End near_end;
  near_end.value = near;
  interval.low = sign > 0 ? near_end : far;
  interval.high = sign > 0 ? far : near_end;
  return interval;
}

// The sign of v - (a + side * r), for side +1 or -1.
int SignAgainstBound(const Term& v, const Term& a, const Term& r, int side, SumBuffer& buffer) {
  return SignOfSum(v, Negated(a), side > 0 ? Negated(r) : r, buffer);
}

// |s - a| <= r for the radius r (a value of any sign): the output interval
// against [a - r, a + r].
ToleranceVerdict CompareWithRadius(const OutputInterval& s, const Term& a, const Term& r, SumBuffer& buffer) {
  if (SignOf(r) < 0) return ToleranceVerdict::kBeyond;  // nothing lies within a negative radius
  if (s.exact) {
    const bool within = SignAgainstBound(s.low.value, a, r, -1, buffer) >= 0 &&
                        SignAgainstBound(s.low.value, a, r, +1, buffer) <= 0;
    return within ? ToleranceVerdict::kWithin : ToleranceVerdict::kBeyond;
  }
  // Open ends: within when the closure lies inside, beyond when the whole
  // interval lies at or past one side.
  const bool low_inside = !s.low.infinite && SignAgainstBound(s.low.value, a, r, -1, buffer) >= 0;
  const bool high_inside = !s.high.infinite && SignAgainstBound(s.high.value, a, r, +1, buffer) <= 0;
  if (low_inside && high_inside) return ToleranceVerdict::kWithin;
  const bool below = !s.high.infinite && SignAgainstBound(s.high.value, a, r, -1, buffer) <= 0;
  const bool above = !s.low.infinite && SignAgainstBound(s.low.value, a, r, +1, buffer) >= 0;
  return below || above ? ToleranceVerdict::kBeyond : ToleranceVerdict::kUndecided;
}

// The fast path. An exact value X with |X| < 10^(kFastLead + 1) and a
// nonzero X >= 10^-kFastLead is approximated as X~ = head * 10^e in double:
// the head (the first 19 digits) is X or X truncated, within 10^-18 of it
// relatively; converting it rounds once, and scaling by 10^|e| (|e| <= 118)
// rounds once per factor 10^22 or less (10^22 and below are exact in double),
// at most 6 times. So |X~ - X| <= g |X| with
//   g = (1 + 10^-18) (1 + u)^7 - 1 < 2^-50 (u = 2^-53).
// From such S~, A~ and E~ the double arithmetic below gives D~ = |S~ - A~|
// and R~ = E~ (absolute) or E~ |A~| (relative), each operation rounding once
// (every value stays within 10^-240 and 10^240, far from underflow and
// overflow), so that with M~ = |S~| + |A~|:
//   |D~ - |S - A|| <= (g + u + u g) (|S| + |A|) <= c M~,
//   |R~ - R| <= ((1 + g)^2 (1 + u) - 1) |R| <= c |R~|,  with c = 2^-47.
// The gap D~ - R~ and the slack 2^-46 (M~ + |R~|) are rounded once more each,
// which 2^-46 > c + 1.01 u covers: a gap at or below minus the slack proves
// |S - A| < R, one at or above the slack |S - A| > R; anything between goes
// to the exact arithmetic.
constexpr std::int64_t kFastLead = 100;
constexpr double kExactDoublePowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                        1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
constexpr std::int64_t kLargestExactDoublePower = 22;
constexpr double kSlackFactor = 0x1p-46;

bool FitsFastPath(const DecimalNumber& n) {
  if (n.IsZero()) return true;
  return (n.holding == DecimalHolding::kExact || n.holding == DecimalHolding::kTruncated) && n.lead <= kFastLead &&
         n.lead >= -kFastLead;
}

double Approximate(const DecimalNumber& n) {
  if (n.digit_count == 0) return 0.0;
  double value = static_cast<double>(n.head);
  std::int64_t e = n.lead - static_cast<std::int64_t>(n.head_digits) + 1;
  while (e > 0) {
    const std::int64_t step = e < kLargestExactDoublePower ? e : kLargestExactDoublePower;
    value *= kExactDoublePowersOfTen[step];
    e -= step;
  }
  while (e < 0) {
    const std::int64_t step = -e < kLargestExactDoublePower ? -e : kLargestExactDoublePower;
    value /= kExactDoublePowersOfTen[step];
    e += step;
  }
  return n.negative ? -value : value;
}

double Absolute(double x) { return x < 0 ? -x : x; }

// kWithin or kBeyond when the approximations decide, kUndecided otherwise.
// One operation a statement, so that no compiler fuses two roundings into one.
ToleranceVerdict DecideFast(double s, double a, double e, bool relative) {
  const double difference = s - a;
  const double distance = Absolute(difference);
  const double scaled = e * Absolute(a);
  const double radius = relative ? scaled : e;
  const double magnitudes = Absolute(s) + Absolute(a);
  const double scale = magnitudes + Absolute(radius);
  const double slack = scale * kSlackFactor;
  const double gap = distance - radius;
  if (gap <= -slack) return ToleranceVerdict::kWithin;
  if (gap >= slack) return ToleranceVerdict::kBeyond;
  return ToleranceVerdict::kUndecided;
}

ToleranceVerdict Either(ToleranceVerdict x, ToleranceVerdict y) {
  if (x == ToleranceVerdict::kWithin || y == ToleranceVerdict::kWithin) return ToleranceVerdict::kWithin;
  if (x == ToleranceVerdict::kBeyond && y == ToleranceVerdict::kBeyond) return ToleranceVerdict::kBeyond;
  return ToleranceVerdict::kUndecided;
}

// One tolerance in exact arithmetic.
ToleranceVerdict CompareExactly(const DecimalNumber& s, const DecimalNumber& a, const DecimalNumber& e,
                                bool relative) {
  Scratch& scratch = TheScratch;
  const OutputInterval interval = IntervalOf(s, scratch.endpoint);
  const Term answer = TermOf(a);
  Term radius = TermOf(e);
  if (relative) {
    radius = MultiplyMagnitudes(radius, answer, scratch.product);
    radius.sign = e.negative ? -1 : 1;
  }
  return CompareWithRadius(interval, answer, radius, scratch.sum);
}

// Every number in play as its approximation, when all fit the fast path.
struct Approximations {
  bool usable = false;
  double output = 0;
  double answer = 0;
  double absolute = 0;
  double relative = 0;
};

Approximations ApproximationsOf(const DecimalNumber& s, const DecimalNumber& a, const Tolerances& tolerances) {
  Approximations result;
  if (!FitsFastPath(s) || !FitsFastPath(a)) return result;
  if (tolerances.absolute != nullptr) {
    if (!FitsFastPath(*tolerances.absolute)) return result;
    result.absolute = Approximate(*tolerances.absolute);
  }
  if (tolerances.relative != nullptr) {
    if (!FitsFastPath(*tolerances.relative)) return result;
    result.relative = Approximate(*tolerances.relative);
  }
  result.output = Approximate(s);
  result.answer = Approximate(a);
  result.usable = true;
  return result;
}

// One tolerance: the fast path first, the exact arithmetic when it cannot tell.
ToleranceVerdict CompareWithOne(const DecimalNumber& s, const DecimalNumber& a, const DecimalNumber& e,
                                bool relative, const Approximations& approximations) {
  if (approximations.usable) {
    const ToleranceVerdict fast = DecideFast(approximations.output, approximations.answer,
                                             relative ? approximations.relative : approximations.absolute, relative);
    if (fast != ToleranceVerdict::kUndecided) return fast;
  }
  return CompareExactly(s, a, e, relative);
}

}  // namespace

ToleranceVerdict CompareWithTolerance(const DecimalNumber& output, const DecimalNumber& answer,
                                      const Tolerances& tolerances) {
  const bool jury_exact = answer.IsExact() && (tolerances.absolute == nullptr || tolerances.absolute->IsExact()) &&
                          (tolerances.relative == nullptr || tolerances.relative->IsExact());
  if (!jury_exact) return ToleranceVerdict::kUndecided;
  if (tolerances.absolute == nullptr && tolerances.relative == nullptr) {
    DecimalNumber zero;
    zero.digit_count = 0;
    const Tolerances exactly{&zero, nullptr};
    return CompareWithOne(output, answer, zero, false, ApproximationsOf(output, answer, exactly));
  }
  const Approximations approximations = ApproximationsOf(output, answer, tolerances);
  if (tolerances.relative == nullptr) return CompareWithOne(output, answer, *tolerances.absolute, false, approximations);
  if (tolerances.absolute == nullptr) return CompareWithOne(output, answer, *tolerances.relative, true, approximations);
  const ToleranceVerdict absolute = CompareWithOne(output, answer, *tolerances.absolute, false, approximations);
  if (absolute == ToleranceVerdict::kWithin) return absolute;
  return Either(absolute, CompareWithOne(output, answer, *tolerances.relative, true, approximations));
}

// ---------------------------------------------------------------------------
// Messages
// ---------------------------------------------------------------------------

namespace {

constexpr int kShownDigits = 7;
constexpr std::uint32_t kShownLimit = 10000000;  // 10^7

// The first 7 digits of a nonzero term, rounded half up.
ApproximateNumber Rounded(const Term& t) {
  ApproximateNumber result;
  result.defined = true;
  if (t.IsZero()) return result;
  std::uint32_t digits = 0;
  for (std::uint32_t i = 0; i < static_cast<std::uint32_t>(kShownDigits); ++i) {
    digits = digits * kDecimalBase + (i < t.count ? t.digits[i] : 0u);
  }
  result.exponent = t.lead;
  if (t.count > static_cast<std::uint32_t>(kShownDigits) && t.digits[kShownDigits] >= kDecimalBase / 2) ++digits;
  if (digits == kShownLimit) {
    digits /= kDecimalBase;
    ++result.exponent;
  }
  result.digits = digits;
  return result;
}

// A term's first 19 digits as a double in [1, 10).
double LeadingValue(const Term& t) {
  double value = 0;
  const std::uint32_t count = t.count < kHeadDigits ? t.count : kHeadDigits;
  for (std::uint32_t i = 0; i < count; ++i) value = value * kDecimalBase + t.digits[i];
  for (std::uint32_t i = 1; i < count; ++i) value /= kDecimalBase;
  return value;
}

}  // namespace

ApproximateErrors ApproximateErrorsOf(const DecimalNumber& output, const DecimalNumber& answer) {
  ApproximateErrors errors;
  const auto held = [](const DecimalNumber& n) {
    return n.holding == DecimalHolding::kExact || n.holding == DecimalHolding::kTruncated;
  };
  if (!held(output) || !held(answer)) return errors;
  bool exact = true;
  Term difference = Add(TermOf(output), Negated(TermOf(answer)), TheScratch.sum, exact);
  difference.sign = 1;
  errors.absolute = Rounded(difference);
  if (answer.IsZero()) return errors;
  errors.relative.defined = true;
  if (difference.IsZero()) return errors;
  double ratio = LeadingValue(difference) / LeadingValue(TermOf(answer));  // in (0.1, 10)
  std::int64_t exponent = difference.lead - answer.lead;
  if (ratio < 1) {
    ratio *= kDecimalBase;
    --exponent;
  }
  auto digits = static_cast<std::uint32_t>(ratio * (kShownLimit / kDecimalBase) + 0.5);
  if (digits >= kShownLimit) {
    digits /= kDecimalBase;
    ++exponent;
  }
  errors.relative.digits = digits;
  errors.relative.exponent = exponent;
  return errors;
}

std::size_t FormatApproximate(const ApproximateNumber& number, char* text) {
  std::size_t length = 0;
  const auto put = [&](char c) { text[length++] = c; };
  if (!number.defined) {
    for (const char c : std::string_view("undefined")) put(c);
    return length;
  }
  char shown[kShownDigits];
  std::uint32_t digits = number.digits;
  for (int i = kShownDigits - 1; i >= 0; --i) {
    shown[i] = static_cast<char>('0' + digits % kDecimalBase);
    digits /= kDecimalBase;
  }
  put(shown[0]);
  put('.');
  for (int i = 1; i < kShownDigits; ++i) put(shown[i]);
  put('e');
  const std::int64_t exponent = number.digits == 0 ? 0 : number.exponent;
  put(exponent < 0 ? '-' : '+');
  // The magnitude as unsigned: -2^63 has no positive int64.
  std::uint64_t magnitude = exponent < 0 ? 0 - static_cast<std::uint64_t>(exponent) : static_cast<std::uint64_t>(exponent);
  char reversed[20];
  int count = 0;
  do {
    reversed[count++] = static_cast<char>('0' + magnitude % kDecimalBase);
    magnitude /= kDecimalBase;
  } while (magnitude != 0);
  if (count < 2) reversed[count++] = '0';  // at least two digits, as printf's %e writes them
  while (count > 0) put(reversed[--count]);
  return length;
}

}  // namespace realcheck
