/*
 * Finds the first NUL or doubled CR in a byte range and returns its offset, or n when there is
 * none. CleanPrefix picks a scan by kernel; each vector scan tests whole blocks until one has a
 * hit, and otherwise hands its position to ScalarFrom for the tail. The scans share no state and
 * only read the bytes.
 */
#include "convert/clean_prefix.h"

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#endif

namespace kowabi::text_mode {
namespace {

// The bytes before i must have been checked already. A CR at n - 1 has no partner inside the range
// and does not end the prefix: "a\r" gives 2, "a\r\r" gives 1.
std::size_t ScalarFrom(const char* s, std::size_t i, std::size_t n) {
    for (; i < n; ++i) {
        if (s[i] == '\0' || (s[i] == '\r' && i + 1 < n && s[i + 1] == '\r')) return i;
    }
    return n;
}

#if defined(__x86_64__) || defined(__i386__)

// Each vector loop compares a block and the block one byte on, so it stops a byte before the
// end; the scalar loop takes the rest.
__attribute__((target("sse2"))) std::size_t CleanSse2(const char* s, std::size_t n) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i cr = _mm_set1_epi8('\r');
    std::size_t i = 0;
    // With n = 17 one round reads bytes 0 to 16 and the scalar loop starts at 16. The shifted load
    // shows the block's last CR the byte after it, so a pair across two blocks is found.
    for (; i + 17 <= n; i += 16) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i));
        const __m128i next = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i + 1));
        const __m128i bad =
            _mm_or_si128(_mm_cmpeq_epi8(v, zero),
                         _mm_and_si128(_mm_cmpeq_epi8(v, cr), _mm_cmpeq_epi8(next, cr)));
        // The lowest set bit is the earliest hit. Zero is ruled out first because __builtin_ctz(0)
        // is undefined.
        if (const int mask = _mm_movemask_epi8(bad)) {
            return i + static_cast<std::size_t>(__builtin_ctz(static_cast<unsigned>(mask)));
        }
    }
    return ScalarFrom(s, i, n);
}

__attribute__((target("avx2"))) std::size_t CleanAvx2(const char* s, std::size_t n) {
    const __m256i zero = _mm256_setzero_si256();
    const __m256i cr = _mm256_set1_epi8('\r');
    std::size_t i = 0;
    for (; i + 33 <= n; i += 32) {
        const __m256i v = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(s + i));
        const __m256i next = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(s + i + 1));
        const __m256i bad = _mm256_or_si256(
            _mm256_cmpeq_epi8(v, zero),
            _mm256_and_si256(_mm256_cmpeq_epi8(v, cr), _mm256_cmpeq_epi8(next, cr)));
        if (const int mask = _mm256_movemask_epi8(bad)) {
            return i + static_cast<std::size_t>(__builtin_ctz(static_cast<unsigned>(mask)));
        }
    }
    return ScalarFrom(s, i, n);
}

__attribute__((target("avx512f,avx512bw"))) std::size_t CleanAvx512(const char* s, std::size_t n) {
    const __m512i cr = _mm512_set1_epi8('\r');
    std::size_t i = 0;
    for (; i + 65 <= n; i += 64) {
        const __m512i v = _mm512_loadu_si512(s + i);
        const __m512i next = _mm512_loadu_si512(s + i + 1);
        // Testing v against itself sets the bit of each zero byte.
        const __mmask64 bad = _mm512_testn_epi8_mask(v, v) |
                              (_mm512_cmpeq_epi8_mask(v, cr) & _mm512_cmpeq_epi8_mask(next, cr));
        if (bad != 0) return i + static_cast<std::size_t>(__builtin_ctzll(bad));
    }
    return ScalarFrom(s, i, n);
}

#endif

}  // namespace

std::size_t CleanPrefix(const char* s, std::size_t n, VectorKernel kernel) {
    // Instructions the processor lacks must not run; the scalar scan gives the same length.
    if (!VectorKernelSupported(kernel)) kernel = VectorKernel::kScalar;
    switch (kernel) {
#if defined(__x86_64__) || defined(__i386__)
        case VectorKernel::kSsse3:  // the 16-byte scan needs no more than SSE2
            return CleanSse2(s, n);
        case VectorKernel::kAvx2:
            return CleanAvx2(s, n);
        case VectorKernel::kAvx512:
            return CleanAvx512(s, n);
#endif
        default:
            return ScalarFrom(s, 0, n);
    }
}

}  // namespace kowabi::text_mode
