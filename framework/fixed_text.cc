#include "framework/fixed_text.h"

#include <bit>
#include <cstdint>

namespace realcheck {

namespace {

constexpr int kFixedSignificandBits = 64;
constexpr std::uint32_t kBillion = 1000000000;
constexpr int kDigitsPerBillion = 9;

// A natural number of up to kLimbs 32-bit limbs, least significant first:
// enough for the largest extended value (below 2^16384) times 10^30.
class Natural {
 public:
  static constexpr std::size_t kLimbs = (16384 + 100) / 32 + 1;

  explicit Natural(std::uint64_t value) {
    limbs_[0] = static_cast<std::uint32_t>(value);
    limbs_[1] = static_cast<std::uint32_t>(value >> 32);
    size_ = 2;
    Trim();
  }

  bool IsZero() const { return size_ == 0; }

  void Multiply(std::uint32_t factor) {
    std::uint64_t carry = 0;
    for (std::size_t i = 0; i < size_; ++i) {
      const std::uint64_t product = std::uint64_t{limbs_[i]} * factor + carry;
      limbs_[i] = static_cast<std::uint32_t>(product);
      carry = product >> 32;
    }
    if (carry != 0) limbs_[size_++] = static_cast<std::uint32_t>(carry);
  }

  void ShiftLeft(int bits) {
    if (IsZero() || bits == 0) return;
    const std::size_t words = static_cast<std::size_t>(bits) / 32;
    const int rest = bits % 32;
    limbs_[size_] = 0;
    for (std::size_t i = size_ + 1; i-- > 0;) {
      const std::uint64_t high = std::uint64_t{limbs_[i]} << rest;
      const std::uint64_t low = i > 0 ? std::uint64_t{limbs_[i - 1]} << rest >> 32 : 0;
      limbs_[i + words] = static_cast<std::uint32_t>(high | low);
    }
    for (std::size_t i = 0; i < words; ++i) limbs_[i] = 0;
    size_ += words + 1;
    Trim();
  }

  // Divides by 2^bits, rounding to nearest with ties to even.
  void ShiftRightRounded(int bits) {
    if (bits == 0) return;
    const bool half = Bit(static_cast<std::size_t>(bits) - 1);
    const bool below_half = AnyBitBelow(static_cast<std::size_t>(bits) - 1);
    ShiftRight(static_cast<std::size_t>(bits));
    if (half && (below_half || Bit(0))) AddOne();
  }

  // Divides by `divisor` and returns the remainder.
  std::uint32_t Divide(std::uint32_t divisor) {
    std::uint64_t remainder = 0;
    for (std::size_t i = size_; i-- > 0;) {
      const std::uint64_t part = remainder << 32 | limbs_[i];
      limbs_[i] = static_cast<std::uint32_t>(part / divisor);
      remainder = part % divisor;
    }
    Trim();
    return static_cast<std::uint32_t>(remainder);
  }

 private:
  void Trim() {
    while (size_ > 0 && limbs_[size_ - 1] == 0) --size_;
  }

  bool Bit(std::size_t index) const {
    return index / 32 < size_ && (limbs_[index / 32] >> (index % 32) & 1u) != 0;
  }

  bool AnyBitBelow(std::size_t index) const {
    const std::size_t words = index / 32 < size_ ? index / 32 : size_;
    for (std::size_t i = 0; i < words; ++i) {
      if (limbs_[i] != 0) return true;
    }
    return words < size_ && (limbs_[words] & ((std::uint32_t{1} << (index % 32)) - 1)) != 0;
  }

  void ShiftRight(std::size_t bits) {
    const std::size_t words = bits / 32;
    const int rest = static_cast<int>(bits % 32);
    if (words >= size_) {
      size_ = 0;
      return;
    }
    for (std::size_t i = 0; i + words < size_; ++i) {
      const std::uint64_t pair =
          std::uint64_t{limbs_[i + words]} | (i + words + 1 < size_ ? std::uint64_t{limbs_[i + words + 1]} << 32 : 0);
      limbs_[i] = static_cast<std::uint32_t>(pair >> rest);
    }
    size_ -= words;
    Trim();
  }

  void AddOne() {
    for (std::size_t i = 0; i < size_; ++i) {
      if (++limbs_[i] != 0) return;
    }
    limbs_[size_++] = 1;
  }

  // One limb more than any value needs: a shift writes one past the top.
  std::uint32_t limbs_[kLimbs + 1] = {};
  std::size_t size_ = 0;
};

// Multiplies by 10^count, at most nine decimals at a time.
void MultiplyByPowerOfTen(Natural& number, int count) {
  while (count > 0) {
    const int step = count < kDigitsPerBillion ? count : kDigitsPerBillion;
    std::uint32_t factor = 1;
    for (int i = 0; i < step; ++i) factor *= 10;
    number.Multiply(factor);
    count -= step;
  }
}

// Writes the decimal digits of `number`, consumed, to `digits` and returns
// their count; none for zero.
std::size_t DigitsOfNatural(Natural& number, char* digits) {
  // The nine-digit groups come least significant first; each is written
  // right to left at the end of the buffer's room, then moved to its front.
  char reversed[kMaxFixedTextLength + kDigitsPerBillion];
  std::size_t count = 0;
  while (!number.IsZero()) {
    std::uint32_t group = number.Divide(kBillion);
    for (int i = 0; i < kDigitsPerBillion; ++i) {
      reversed[count++] = static_cast<char>('0' + group % 10);
      group /= 10;
    }
  }
  while (count > 0 && reversed[count - 1] == '0') --count;
  for (std::size_t i = 0; i < count; ++i) digits[i] = reversed[count - 1 - i];
  return count;
}

}  // namespace

bool FormatFixed(Extended value, int decimals, char* text, std::size_t& length) {
  const int biased = BiasedExponent(value);
  if (biased == kExtendedMaxBiasedExponent || decimals < 0 || decimals > kMaxFixedDecimals) return false;
  // The value is significand * 2^exponent; a denormal's exponent is the lowest.
  const int exponent = (biased == 0 ? 1 : biased) - kExtendedExponentBias - (kFixedSignificandBits - 1);
  Natural scaled(value.significand);
  MultiplyByPowerOfTen(scaled, decimals);
  if (exponent >= 0) {
    scaled.ShiftLeft(exponent);
  } else {
    scaled.ShiftRightRounded(-exponent);
  }
  // The digits, with zeros before them up to one digit before the point.
  char digits[kMaxFixedTextLength];
  const std::size_t significant = DigitsOfNatural(scaled, digits);
  const auto fraction_digits = static_cast<std::size_t>(decimals);
  const std::size_t padding = significant > fraction_digits ? 0 : fraction_digits + 1 - significant;
  length = 0;
  if (significant > 0 && IsNegative(value)) text[length++] = '-';
  const std::size_t integer_digits = padding + significant - fraction_digits;
  for (std::size_t i = 0; i < padding + significant; ++i) {
    if (i == integer_digits) text[length++] = '.';
    text[length++] = i < padding ? '0' : digits[i - padding];
  }
  return true;
}

Extended ExtendedFromDouble(double value) {
  constexpr int kDoubleFractionBits = 52;
  constexpr std::uint64_t kDoubleFraction = (std::uint64_t{1} << kDoubleFractionBits) - 1;
  constexpr int kDoubleMaxExponent = 0x7FF;
  // A normal double's biased exponent plus this is the extended one:
  // 1.0 has 1023 in a double and 16383 in the extended format.
  constexpr int kExponentShift = kExtendedExponentBias - 1023;
  const auto bits = std::bit_cast<std::uint64_t>(value);
  const bool negative = (bits >> 63) != 0;
  const int exponent = static_cast<int>(bits >> kDoubleFractionBits & kDoubleMaxExponent);
  const std::uint64_t fraction = bits & kDoubleFraction;
  constexpr int kFractionToSignificand = kFixedSignificandBits - 1 - kDoubleFractionBits;
  if (exponent == kDoubleMaxExponent) {
    return MakeExtended(negative, kExtendedMaxBiasedExponent,
                        std::uint64_t{1} << 63 | fraction << kFractionToSignificand);
  }
  if (exponent != 0) {
    return MakeExtended(negative, static_cast<std::uint16_t>(exponent + kExponentShift),
                        std::uint64_t{1} << 63 | fraction << kFractionToSignificand);
  }
  if (fraction == 0) return MakeExtended(negative, 0, 0);
  // A subnormal double is a normal extended value: fraction * 2^-1074,
  // normalized by the shift that brings its top bit to bit 63.
  const int shift = std::countl_zero(fraction);
  return MakeExtended(negative, static_cast<std::uint16_t>(1 + kExponentShift - (shift - kFractionToSignificand)),
                      fraction << shift);
}

}  // namespace realcheck
