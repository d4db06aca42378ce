// The scan that decides how much of the raw bytes held may be decoded as one block.
#pragma once

#include <cstddef>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace kowabi::text_mode {

// The length of the start of [s, s + n) that holds no NUL and no CR followed by a CR: the
// first NUL, or the first CR of the first CR CR, ends it.
inline std::size_t CleanPrefix(const char* s, std::size_t n) {
    std::size_t i = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    const __m128i cr = _mm_set1_epi8('\r');
    for (; i + 17 <= n; i += 16) {
        __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i));
        __m128i next = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i + 1));
        __m128i bad = _mm_or_si128(_mm_cmpeq_epi8(v, zero),
                                   _mm_and_si128(_mm_cmpeq_epi8(v, cr), _mm_cmpeq_epi8(next, cr)));
        if (int mask = _mm_movemask_epi8(bad))
            return i + static_cast<std::size_t>(__builtin_ctz(mask));
    }
#endif
    for (; i < n; ++i) {
        if (s[i] == '\0' || (s[i] == '\r' && i + 1 < n && s[i + 1] == '\r')) return i;
    }
    return n;
}

}  // namespace kowabi::text_mode
