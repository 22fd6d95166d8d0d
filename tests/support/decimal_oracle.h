#pragma once

// An independent oracle for decimal numbers as the problem package format
// writes them: every text read again into a big integer and a power of ten,
// and |s - a| <= r decided on integers brought to a common power. Shared by
// the exact tolerances' unit test and the default output validator's
// end-to-end model; it knows nothing of the product's code.

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace decimal_oracle {

// A signed integer of any size, in base 10^9 limbs, least significant first.
class BigInt {
 public:
  static constexpr std::uint32_t kBase = 1000000000;

  BigInt() = default;
  // The decimal digits followed by `zeros` zeros.
  static BigInt FromDigits(std::string_view digits, std::int64_t zeros, bool negative) {
    std::string text(digits);
    text.append(static_cast<std::size_t>(zeros), '0');
    BigInt result;
    for (std::size_t end = text.size(); end > 0;) {
      const std::size_t start = end >= 9 ? end - 9 : 0;
      result.limbs_.push_back(static_cast<std::uint32_t>(std::stoul(text.substr(start, end - start))));
      end = start;
    }
    result.Trim();
    result.negative_ = negative && !result.IsZero();
    return result;
  }

  bool IsZero() const { return limbs_.empty(); }
  bool Negative() const { return negative_; }
  BigInt Abs() const {
    BigInt r = *this;
    r.negative_ = false;
    return r;
  }
  BigInt Negated() const {
    BigInt r = *this;
    r.negative_ = !r.IsZero() && !negative_;
    return r;
  }

  std::string Digits() const {
    if (IsZero()) return "0";
    std::string text = std::to_string(limbs_.back());
    for (std::size_t i = limbs_.size() - 1; i-- > 0;) {
      const std::string limb = std::to_string(limbs_[i]);
      text += std::string(9 - limb.size(), '0') + limb;
    }
    return text;
  }

  friend BigInt operator*(const BigInt& a, const BigInt& b) {
    BigInt r;
    if (a.IsZero() || b.IsZero()) return r;
    std::vector<std::uint64_t> wide(a.limbs_.size() + b.limbs_.size() + 1, 0);
    for (std::size_t i = 0; i < a.limbs_.size(); ++i) {
      std::uint64_t carry = 0;
      for (std::size_t j = 0; j < b.limbs_.size(); ++j) {
        const std::uint64_t t = wide[i + j] + std::uint64_t{a.limbs_[i]} * b.limbs_[j] + carry;
        wide[i + j] = t % kBase;
        carry = t / kBase;
      }
      for (std::size_t k = i + b.limbs_.size(); carry != 0; ++k) {
        const std::uint64_t t = wide[k] + carry;
        wide[k] = t % kBase;
        carry = t / kBase;
      }
    }
    for (std::uint64_t w : wide) r.limbs_.push_back(static_cast<std::uint32_t>(w));
    r.Trim();
    r.negative_ = a.negative_ != b.negative_;
    return r;
  }

  friend BigInt operator+(const BigInt& a, const BigInt& b) {
    if (a.negative_ == b.negative_) {
      BigInt r = AddMagnitudes(a, b);
      r.negative_ = a.negative_ && !r.IsZero();
      return r;
    }
    const int order = CompareMagnitudes(a, b);
    if (order == 0) return BigInt();
    BigInt r = order > 0 ? SubtractMagnitudes(a, b) : SubtractMagnitudes(b, a);
    r.negative_ = order > 0 ? a.negative_ : b.negative_;
    return r;
  }
  friend BigInt operator-(const BigInt& a, const BigInt& b) { return a + b.Negated(); }

  friend int Compare(const BigInt& a, const BigInt& b) {
    if (a.negative_ != b.negative_) return a.negative_ ? -1 : 1;
    const int order = CompareMagnitudes(a, b);
    return a.negative_ ? -order : order;
  }

 private:
  static int CompareMagnitudes(const BigInt& a, const BigInt& b) {
    if (a.limbs_.size() != b.limbs_.size()) return a.limbs_.size() < b.limbs_.size() ? -1 : 1;
    for (std::size_t i = a.limbs_.size(); i-- > 0;) {
      if (a.limbs_[i] != b.limbs_[i]) return a.limbs_[i] < b.limbs_[i] ? -1 : 1;
    }
    return 0;
  }
  static BigInt AddMagnitudes(const BigInt& a, const BigInt& b) {
    BigInt r;
    std::uint32_t carry = 0;
    for (std::size_t i = 0; i < std::max(a.limbs_.size(), b.limbs_.size()) || carry != 0; ++i) {
      const std::uint64_t t = std::uint64_t{a.Limb(i)} + b.Limb(i) + carry;
      r.limbs_.push_back(static_cast<std::uint32_t>(t % kBase));
      carry = static_cast<std::uint32_t>(t / kBase);
    }
    r.Trim();
    return r;
  }
  static BigInt SubtractMagnitudes(const BigInt& a, const BigInt& b) {  // |a| >= |b|
    BigInt r;
    std::int64_t borrow = 0;
    for (std::size_t i = 0; i < a.limbs_.size(); ++i) {
      std::int64_t t = std::int64_t{a.Limb(i)} - b.Limb(i) - borrow;
      borrow = t < 0 ? 1 : 0;
      if (t < 0) t += kBase;
      r.limbs_.push_back(static_cast<std::uint32_t>(t));
    }
    r.Trim();
    return r;
  }
  std::uint32_t Limb(std::size_t i) const { return i < limbs_.size() ? limbs_[i] : 0; }
  void Trim() {
    while (!limbs_.empty() && limbs_.back() == 0) limbs_.pop_back();
  }

  std::vector<std::uint32_t> limbs_;
  bool negative_ = false;
};

// A text read again: value = (sign) digits * 10^power.
struct OracleNumber {
  bool negative = false;
  std::string digits;
  std::int64_t power = 0;
};

// The texts the oracle is given are numbers, with exponents that fit.
inline OracleNumber OracleRead(std::string_view text) {
  OracleNumber n;
  std::size_t i = 0;
  if (text[i] == '+' || text[i] == '-') n.negative = text[i++] == '-';
  std::int64_t fraction = 0;
  bool in_fraction = false;
  for (; i < text.size() && text[i] != 'e' && text[i] != 'E'; ++i) {
    if (text[i] == '.') {
      in_fraction = true;
    } else {
      n.digits += text[i];
      if (in_fraction) ++fraction;
    }
  }
  std::int64_t exponent = 0;
  if (i < text.size()) exponent = std::stoll(std::string(text.substr(i + 1)));
  n.power = exponent - fraction;
  return n;
}

// The number as an integer at the power `power` (at most its own).
inline BigInt At(const OracleNumber& n, std::int64_t power) { return BigInt::FromDigits(n.digits, n.power - power, n.negative); }

enum class Mode { kAbsolute, kRelative, kEither };

// |s - a| <= r on integers, all brought to the lowest power in play.
inline bool OracleWithin(std::string_view s_text, std::string_view a_text, std::string_view e_text, Mode mode) {
  const OracleNumber s = OracleRead(s_text);
  const OracleNumber a = OracleRead(a_text);
  const OracleNumber e = OracleRead(e_text);
  const auto within = [&](bool relative) {
    const std::int64_t radius_power = relative ? e.power + a.power : e.power;
    const std::int64_t low = std::min({s.power, a.power, radius_power});
    const BigInt distance = (At(s, low) - At(a, low)).Abs();
    const BigInt radius = relative ? At(e, e.power) * At(a, a.power).Abs() * BigInt::FromDigits("1", radius_power - low, false)
                                   : At(e, low);
    return Compare(distance, radius) <= 0;
  };
  if (mode == Mode::kAbsolute) return within(false);
  if (mode == Mode::kRelative) return within(true);
  return within(false) || within(true);
}

}  // namespace decimal_oracle
