// x86-64 with GCC or Clang: AVX2 when the processor has it, chosen at run
// time so that the program itself needs nothing beyond the baseline; the
// portable scan (which the compiler vectorises with the baseline's SSE2)
// otherwise.

#include <immintrin.h>

#include "platform/blank_scan.h"
#include "platform/blank_scan_portable.h"

namespace {

constexpr std::size_t kVectorBytes = 32;
// Four vectors a block: one test of the combined mask per 128 bytes.
constexpr std::size_t kAvx2Block = 4 * kVectorBytes;
constexpr int kAllLanes = -1;

// A byte is a blank exactly when the table entry chosen by its low four bits
// equals the byte itself. The shuffle yields 0 for a byte with its top bit
// set, and 0 is not a blank; entries other than the four blanks' are 0, which
// no byte with a nonzero low nibble equals, and entry 0 holds 32, the only
// blank whose low nibble is 0.
__attribute__((target("avx2"))) std::size_t CountLeadingBlankBytesAvx2(const unsigned char* bytes,
                                                                        std::size_t size) {
  const __m256i table = _mm256_setr_epi8(32, 0, 0, 0, 0, 0, 0, 0, 0, 9, 10, 0, 0, 13, 0, 0,  //
                                         32, 0, 0, 0, 0, 0, 0, 0, 0, 9, 10, 0, 0, 13, 0, 0);
  std::size_t count = 0;
  while (size - count >= kAvx2Block) {
    __m256i all_blank = _mm256_set1_epi8(-1);
    for (std::size_t i = 0; i < kAvx2Block; i += kVectorBytes) {
      const __m256i block = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(bytes + count + i));
      all_blank = _mm256_and_si256(all_blank, _mm256_cmpeq_epi8(_mm256_shuffle_epi8(table, block), block));
    }
    if (_mm256_movemask_epi8(all_blank) != kAllLanes) break;
    count += kAvx2Block;
  }
  return count + blank_scan::CountLeadingBlankBytesPortable(bytes + count, size - count);
}

}  // namespace

// The processor is asked on every call, which costs a load and a test: the
// scan runs once per buffer of the file, and a cached answer would need a
// guarded static or a start-up initialiser that every run pays for.
std::size_t CountLeadingBlankBytes(const unsigned char* bytes, std::size_t size) {
  __builtin_cpu_init();  // a no-op once the runtime's own initialiser has run
  if (__builtin_cpu_supports("avx2")) return CountLeadingBlankBytesAvx2(bytes, size);
  return blank_scan::CountLeadingBlankBytesPortable(bytes, size);
}
