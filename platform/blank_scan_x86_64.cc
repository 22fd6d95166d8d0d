// x86-64 with GCC or Clang: AVX2 when the processor has it, chosen at run
// time so that the program itself needs nothing beyond the baseline; the
// portable scan (which the compiler vectorises with the baseline's SSE2)
// otherwise.
//
// The processor is asked with CPUID directly, and only once a buffer is large
// enough for the answer to matter. The compiler's own __builtin_cpu_supports
// would link its runtime's initialiser, which asks the processor at every
// start-up; under a hypervisor each CPUID traps, and that alone was a few
// per cent of a typical run, which never skips more than a few bytes.

#include <cpuid.h>
#include <immintrin.h>

#include "platform/blank_scan.h"
#include "platform/blank_scan_portable.h"

namespace realcheck {

namespace {

constexpr std::size_t kVectorBytes = 32;
// Eight vectors a block, in two chains of four: one test per 256 bytes, and
// the loads never wait on one long chain of combining steps. On data just
// read into the buffer this is about 1.2 times as fast as one chain of four
// vectors a block, which matters because the scan's time adds to the read's.
constexpr std::size_t kAvx2Block = 8 * kVectorBytes;
constexpr std::size_t kAvx2Chains = 2;

// A byte is a blank exactly when the table entry chosen by its low four bits
// equals the byte itself, that is when their XOR is 0. The shuffle yields 0
// for a byte with its top bit set, and 0 is not a blank; entries other than
// the four blanks' are 0, which no byte with a nonzero low nibble equals, and
// entry 0 holds 32, the only blank whose low nibble is 0. A block is all
// blanks when the OR of its XORs is 0.
__attribute__((target("avx2"))) inline __m256i NonBlankBits(__m256i table, const unsigned char* bytes) {
  const __m256i block = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(bytes));
  return _mm256_xor_si256(_mm256_shuffle_epi8(table, block), block);
}

// The count of leading bytes that `table` (its two halves alike) holds as
// described above, then the portable scan `tail` for what follows the last
// whole block.
template <typename Tail>
__attribute__((target("avx2"))) std::size_t CountLeadingAvx2(__m256i table, const unsigned char* bytes,
                                                              std::size_t size, Tail tail) {
  std::size_t count = 0;
  while (size - count >= kAvx2Block) {
    __m256i even = _mm256_setzero_si256();
    __m256i odd = _mm256_setzero_si256();
    for (std::size_t i = 0; i < kAvx2Block; i += kAvx2Chains * kVectorBytes) {
      even = _mm256_or_si256(even, NonBlankBits(table, bytes + count + i));
      odd = _mm256_or_si256(odd, NonBlankBits(table, bytes + count + i + kVectorBytes));
    }
    const __m256i non_blank = _mm256_or_si256(even, odd);
    if (!_mm256_testz_si256(non_blank, non_blank)) break;
    count += kAvx2Block;
  }
  return count + tail(bytes + count, size - count);
}

__attribute__((target("avx2"))) std::size_t CountLeadingBlankBytesAvx2(const unsigned char* bytes,
                                                                        std::size_t size) {
  const __m256i table = _mm256_setr_epi8(32, 0, 0, 0, 0, 0, 0, 0, 0, 9, 10, 0, 0, 13, 0, 0,  //
                                         32, 0, 0, 0, 0, 0, 0, 0, 0, 9, 10, 0, 0, 13, 0, 0);
  return CountLeadingAvx2(table, bytes, size, blank_scan::CountLeadingBlankBytesPortable);
}

// The format's white space has distinct low nibbles too: 32 at 0, and 9 to 13
// at their own values.
__attribute__((target("avx2"))) std::size_t CountLeadingWhitespaceBytesAvx2(const unsigned char* bytes,
                                                                             std::size_t size) {
  const __m256i table = _mm256_setr_epi8(32, 0, 0, 0, 0, 0, 0, 0, 0, 9, 10, 11, 12, 13, 0, 0,  //
                                         32, 0, 0, 0, 0, 0, 0, 0, 0, 9, 10, 11, 12, 13, 0, 0);
  return CountLeadingAvx2(table, bytes, size, blank_scan::CountLeadingWhitespaceBytesPortable);
}

constexpr unsigned kCpuidFeatures = 1;
constexpr unsigned kCpuidExtendedFeatures = 7;
constexpr unsigned kOsSavesVectorState = 1u << 27;  // leaf 1, ECX: OSXSAVE
constexpr unsigned kAvx = 1u << 28;                 // leaf 1, ECX
constexpr unsigned kAvx2 = 1u << 5;                 // leaf 7, EBX
constexpr unsigned kXmmAndYmmState = 0x6;           // XCR0 bits 1 and 2

// AVX2 needs the processor to have it and the system to save the 256-bit
// registers on a task switch.
bool ProcessorHasAvx2() {
  unsigned eax = 0, ebx = 0, ecx = 0, edx = 0;
  if (__get_cpuid(kCpuidFeatures, &eax, &ebx, &ecx, &edx) == 0) return false;
  if ((ecx & kOsSavesVectorState) == 0 || (ecx & kAvx) == 0) return false;
  unsigned xcr0_low = 0, xcr0_high = 0;
  __asm__("xgetbv" : "=a"(xcr0_low), "=d"(xcr0_high) : "c"(0));
  if ((xcr0_low & kXmmAndYmmState) != kXmmAndYmmState) return false;
  if (__get_cpuid_count(kCpuidExtendedFeatures, 0, &eax, &ebx, &ecx, &edx) == 0) return false;
  return (ebx & kAvx2) != 0;
}

// Asked once: the program has one thread.
enum class Avx2 { kNotAsked, kPresent, kAbsent };
Avx2 avx2 = Avx2::kNotAsked;

bool UseAvx2(std::size_t size) {
  if (size < kBlankScanWideFrom) return false;
  if (avx2 == Avx2::kNotAsked) avx2 = ProcessorHasAvx2() ? Avx2::kPresent : Avx2::kAbsent;
  return avx2 == Avx2::kPresent;
}

}  // namespace

std::size_t CountLeadingBlankBytes(const unsigned char* bytes, std::size_t size) {
  if (UseAvx2(size)) return CountLeadingBlankBytesAvx2(bytes, size);
  return blank_scan::CountLeadingBlankBytesPortable(bytes, size);
}

std::size_t CountLeadingWhitespaceBytes(const unsigned char* bytes, std::size_t size) {
  if (UseAvx2(size)) return CountLeadingWhitespaceBytesAvx2(bytes, size);
  return blank_scan::CountLeadingWhitespaceBytesPortable(bytes, size);
}

}  // namespace realcheck
