#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace realcheck {

// Numbers as the problem package format writes them, compared with a
// tolerance exactly on their decimal values: no rounding anywhere.
//
// The grammar: sign? (digit* "." digit+ | digit+ "." | digit+) ([eE] sign? digit+)?
// with sign "+" or "-" and digits 0 to 9; nothing else, no blanks.
//
// A number is held as its significant digits (from the first nonzero digit to
// the last nonzero one) and the power of ten of the first, so leading and
// trailing zeros cost nothing. It is held exactly when it has at most
// kMaxSignificantDigits significant digits and its written exponent has at
// most 18 digits after its leading zeros. A longer number is held as its
// first kMaxSignificantDigits digits and the fact that more nonzero digits
// follow; one with a longer exponent as the fact that it is beyond every
// exact magnitude (huge) or below it (tiny). Memory is fixed: a
// DecimalNumber is about 4 KiB whatever the token's length (keep it in
// static storage, not on the stack), and the comparison's scratch space
// (about 21 KiB) is static.

inline constexpr std::size_t kMaxSignificantDigits = 4096;

// Written exponents below this in magnitude are held exactly.
inline constexpr std::int64_t kExponentLimit = 1000000000000000000;  // 10^18
// Digit counts stop here; no token can be that long, and it keeps every sum
// of positions within 64 bits.
inline constexpr std::int64_t kDigitCountLimit = 100000000000000000;  // 10^17
// A nonzero number whose exponent is beyond the limit lies above
// 10^kBeyondLead in magnitude (huge) or below 10^-kBeyondLead (tiny).
inline constexpr std::int64_t kBeyondLead = kExponentLimit - kDigitCountLimit;

enum class DecimalHolding : std::uint8_t {
  kExact,      // the value is exactly what is held (zero included)
  kTruncated,  // |value| lies strictly between the held digits and one unit more in the last held digit
  kHuge,       // |value| > 10^kBeyondLead; no digits held
  kTiny,       // 0 < |value| < 10^-kBeyondLead; no digits held
};

struct DecimalNumber {
  bool negative = false;  // also for zero, as written; zero compares as zero either way
  DecimalHolding holding = DecimalHolding::kExact;
  std::uint32_t digit_count = 0;  // held significant digits; 0 for zero (and for huge or tiny)
  // The power of ten of the first significant digit: the magnitude lies in
  // [10^lead, 10^(lead + 1)). Meaningless for zero, huge and tiny.
  std::int64_t lead = 0;
  // The first min(digit_count, 19) digits as an integer, for the fast path.
  std::uint64_t head = 0;
  std::uint32_t head_digits = 0;
  std::uint8_t digits[kMaxSignificantDigits];  // values 0 to 9, the first and the last nonzero

  bool IsZero() const { return holding == DecimalHolding::kExact && digit_count == 0; }
  bool IsExact() const { return holding == DecimalHolding::kExact; }
};

// Reads a token given in pieces of any size (a token may be far longer than
// any buffer): Start, Feed as often as needed, Finish. The number is built in
// place, in the caller's DecimalNumber.
class DecimalReader {
 public:
  void Start(DecimalNumber& number);
  void Feed(std::string_view piece);
  // True when everything fed is one number by the grammar; `number` is then
  // complete. On false it holds nothing of use.
  bool Finish();

 private:
  enum class State : std::uint8_t {
    kStart,            // nothing yet
    kSign,             // a sign
    kIntegerDigits,    // digits before any point
    kPointAfterDigits, // "5." : a number already
    kPointAlone,       // "." or "-." : a fraction digit must follow
    kFractionDigits,   // a number
    kExponentMark,     // "e"
    kExponentSign,     // "e-"
    kExponentDigits,   // a number
    kError,
  };

  void TakeDigit(std::uint8_t digit, bool in_fraction);
  void TakeExponentDigit(std::uint8_t digit);

  DecimalNumber* number_ = nullptr;
  State state_ = State::kStart;
  bool significant_ = false;            // a nonzero digit was seen
  bool dropped_nonzero_ = false;        // a nonzero digit did not fit
  std::int64_t integer_digits_ = 0;     // integer digits from the first significant one
  std::int64_t fraction_zeros_ = 0;     // zeros after the point before the first significant digit
  std::int64_t pending_zeros_ = 0;      // zeros after the last held nonzero digit
  bool exponent_negative_ = false;
  bool exponent_beyond_ = false;
  std::int64_t exponent_ = 0;
};

// The whole text as one token; false when it is not a number by the grammar.
bool ParseDecimal(std::string_view text, DecimalNumber& number);

// The tolerances in force; a null pointer is a tolerance not given. With both
// given a number is within when it is within either; with neither, only an
// equal number is (as with a tolerance 0).
struct Tolerances {
  const DecimalNumber* absolute = nullptr;  // |s - a| <= absolute
  const DecimalNumber* relative = nullptr;  // |s - a| <= relative * |a|
};

enum class ToleranceVerdict : std::uint8_t {
  kWithin,
  kBeyond,
  // Only when a number is not held exactly and what is held does not decide:
  // an answer or a tolerance not held exactly, or an output whose held digits
  // (or huge or tiny magnitude) reach across the boundary. Never for numbers
  // held exactly.
  kUndecided,
};

// Decides |s - a| <= the tolerances for the output s and the answer a,
// exactly. Numbers far from the boundary are decided in double arithmetic
// with a proven error bound; the rest by exact decimal arithmetic.
ToleranceVerdict CompareWithTolerance(const DecimalNumber& output, const DecimalNumber& answer,
                                      const Tolerances& tolerances);

// What a judge message shows of a difference: 7 significant digits, rounded.
struct ApproximateNumber {
  bool defined = false;       // false for a relative error against an answer 0, or a huge or tiny number
  std::uint32_t digits = 0;   // 1000000 to 9999999, or 0 for zero
  std::int64_t exponent = 0;  // value = digits * 10^(exponent - 6)
};

struct ApproximateErrors {
  ApproximateNumber absolute;  // |s - a|
  ApproximateNumber relative;  // |s - a| / |a|
};

// Both errors of the output against the answer, for the message only: the
// absolute one from the difference formed in decimal (exactly, unless the two
// numbers lie thousands of digits apart), the relative one from it and the
// answer's first 19 digits in double arithmetic.
ApproximateErrors ApproximateErrorsOf(const DecimalNumber& output, const DecimalNumber& answer);

// Writes the number as "d.dddddde+X" (X of any size), or "undefined"; at
// most kApproximateTextSize characters, no terminating NUL. Returns the length.
inline constexpr std::size_t kApproximateTextSize = 40;
std::size_t FormatApproximate(const ApproximateNumber& number, char* text);

}  // namespace realcheck
