// Feeds arbitrary tokens to ScanReal and ConvertReal and compares each result
// with a slow, plain reference: the same syntax rules written again from
// scratch, and the same conversion steps done in the hardware's long double,
// which on x86-64 is the x87 extended format at 64 bits of precision. The
// one-pass reading of plain tokens (ConvertRealToken) and the reading of a
// token of any length in pieces (LongRealReader, cut where the input's last
// byte says) must give the same. Any difference in acceptance, in the
// scanned parts or in the value's bits aborts with the token printed.

#include <cfloat>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "framework/long_real_reading.h"
#include "framework/real_reading.h"
#include "realcheck/extended.h"

using namespace realcheck;

static_assert(LDBL_MANT_DIG == 64 && LDBL_MAX_EXP == 16384,
              "the reference needs long double to be the x87 extended format");

namespace {

// Longer than the 255 bytes of a check's ShortText token: realseqcheck reads
// tokens of any length.
constexpr std::size_t kMaxTokenLength = 8192;

struct Reference {
  bool is_number = false;
  bool negative = false;
  std::string digits;  // the mantissa without its point
  int fraction_digits = 0;
  long long exponent = 0;
  long double value = 0;
};

bool IsDecimal(char c) { return '0' <= c && c <= '9'; }
bool IsHex(char c) { return IsDecimal(c) || ('a' <= c && c <= 'f') || ('A' <= c && c <= 'F'); }

std::string WithoutLeadingZeros(const std::string& text) {
  std::size_t first = 0;
  while (first < text.size() && text[first] == '0') ++first;
  return text.substr(first);
}

// Parses the exponent after "e" or "E" from position i; false when malformed.
bool ParseExponent(const std::string& s, std::size_t& i, long long& exponent) {
  bool negative = false;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
    negative = s[i] == '-';
    ++i;
  }
  const bool hex = i < s.size() && s[i] == '$';
  if (hex) ++i;
  const std::size_t start = i;
  while (i < s.size() && (hex ? IsHex(s[i]) : IsDecimal(s[i]))) ++i;
  if (i == start) return false;
  const std::string digits = WithoutLeadingZeros(s.substr(start, i - start));
  if (hex) {
    if (digits.size() > 8) return false;  // more than 32 bits
    std::uint32_t bits = digits.empty() ? 0 : static_cast<std::uint32_t>(std::stoul(digits, nullptr, 16));
    if (negative) bits = ~bits + 1;
    exponent = bits < 0x80000000u ? static_cast<long long>(bits) : static_cast<long long>(bits) - 0x100000000LL;
  } else {
    // Seven digits are out of range whatever they are; fewer convert exactly.
    exponent = digits.size() > 6 ? 10000000 : (digits.empty() ? 0 : std::stoll(digits));
    if (negative) exponent = -exponent;
  }
  return true;
}

bool ParseReference(const std::string& s, Reference& r) {
  std::size_t i = 0;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
    r.negative = s[i] == '-';
    ++i;
  }
  bool has_mantissa = false;
  while (i < s.size() && IsDecimal(s[i])) {
    r.digits += s[i++];
    has_mantissa = true;
  }
  if (i < s.size() && s[i] == '.') {
    ++i;
    has_mantissa = true;
    while (i < s.size() && IsDecimal(s[i])) {
      r.digits += s[i++];
      ++r.fraction_digits;
    }
  }
  if (!has_mantissa) return false;
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
    ++i;
    if (!ParseExponent(s, i, r.exponent)) return false;
  }
  return i == s.size() && r.exponent >= -4998 && r.exponent <= 4998;
}

// The conversion steps in long double, each operation rounded by the FPU.
long double ConvertReference(const Reference& r) {
  static const long double kPowers[10] = {1e8L,   1e16L,  1e32L,   1e64L,   1e128L,
                                          1e256L, 1e512L, 1e1024L, 1e2048L, 1e4096L};
  long double acc = 0;
  for (char c : r.digits) {
    acc = acc * 10;
    acc = acc + (c - '0');
  }
  long long k = r.exponent - r.fraction_digits;
  while (k > 4096) {
    acc = acc * kPowers[9];
    k -= 4096;
  }
  while (k < -4096) {
    acc = acc / kPowers[9];
    k += 4096;
  }
  if (k != 0) {
    const long long n = k < 0 ? -k : k;
    long double p = 1;
    for (long long i = 0; i < n % 8; ++i) p = p * 10;
    for (int j = 0; j <= 9; ++j) {
      if (((n / 8) >> j) & 1) p = p * kPowers[j];
    }
    acc = k > 0 ? acc * p : acc / p;
  }
  return r.negative ? -acc : acc;
}

Reference ReadReference(const std::string& token) {
  Reference r;
  if (!ParseReference(token, r)) return r;
  r.value = ConvertReference(r);
  // Every operand is finite, so a result is infinite only after an overflow.
  r.is_number = !std::isinf(r.value);
  return r;
}

Extended BitsOf(long double value) {
  unsigned char bytes[sizeof value];
  std::memcpy(bytes, &value, sizeof value);
  Extended x;
  std::memcpy(&x.significand, bytes, sizeof x.significand);
  x.sign_exponent = static_cast<std::uint16_t>(bytes[8] | (bytes[9] << 8));
  return x;
}

[[noreturn]] void Mismatch(const std::string& token, const char* what) {
  std::fprintf(stderr, "mismatch (%s) for token '%s'\n", what, token.c_str());
  std::abort();
}

LongRealReader long_reader;

bool SameResult(const ConvertedReal& a, const ConvertedReal& b) {
  return a.is_number == b.is_number && (!a.is_number || a.value == b.value);
}

void Compare(const std::string& token, std::size_t piece) {
  const ScannedReal scanned = ScanReal(token);
  const ConvertedReal converted = ConvertReal(scanned);
  if (!SameResult(ConvertRealToken(token), converted)) Mismatch(token, "one-pass reading");
  long_reader.Start();
  for (std::size_t at = 0; at < token.size(); at += piece) long_reader.Feed(std::string_view(token).substr(at, piece));
  if (!SameResult(long_reader.Finish(), converted)) Mismatch(token, "reading in pieces");
  const Reference reference = ReadReference(token);
  if (converted.is_number != reference.is_number) Mismatch(token, "acceptance");
  if (!reference.is_number) return;
  std::string digits;
  for (char c : scanned.mantissa) {
    if (c != '.') digits += c;
  }
  if (scanned.negative != reference.negative || digits != reference.digits ||
      scanned.fraction_digits != reference.fraction_digits || scanned.exponent != reference.exponent) {
    Mismatch(token, "scanned parts");
  }
  const Extended expected = BitsOf(reference.value);
  if (!(converted.value == expected)) {
    std::fprintf(stderr, "got %04X:%016llX, reference %04X:%016llX\n", converted.value.sign_exponent,
                 static_cast<unsigned long long>(converted.value.significand), expected.sign_exponent,
                 static_cast<unsigned long long>(expected.significand));
    Mismatch(token, "value");
  }
}

// A token holds no blank and never byte 26, which ends a stream's data.
bool IsToken(const std::uint8_t* data, std::size_t size) {
  if (size > kMaxTokenLength) return false;
  for (std::size_t i = 0; i < size; ++i) {
    const std::uint8_t c = data[i];
    if (c == 9 || c == 10 || c == 13 || c == 32 || c == 26) return false;
  }
  return true;
}

}  // namespace

// The reference is worthless if the FPU rounds long double to fewer bits (some
// runtimes set the x87 to 53): refuse to run then.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
  volatile long double one = 1;
  volatile long double smallest_step = 0x1p-63L;
  if (one + smallest_step == one) {
    std::fprintf(stderr, "the x87 does not round long double at 64 bits\n");
    std::abort();
  }
  return 0;
}

// The input is the token; the pieces it is read in are as long as its last
// byte's value, 1 to 256.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (!IsToken(data, size)) return -1;
  const std::size_t piece = size == 0 ? 1 : std::size_t{data[size - 1]} + 1;
  Compare(std::string(reinterpret_cast<const char*>(data), size), piece);
  return 0;
}
