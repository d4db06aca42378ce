// CopyValidUtf8 on 16-byte vectors (SSSE3), by the checks utf8_copy_body.h describes.

#if defined(__x86_64__) || defined(__i386__)

#include <immintrin.h>

#include <cstring>

#include "convert/utf8_copy_body.h"

namespace kowabi::utf8_copy {
namespace {

// SSSE3 is needed for the byte shuffle behind Lookup; the other intrinsics here are SSE2.
#define KOWABI_SSSE3 __attribute__((target("ssse3")))

constexpr std::size_t kWidth = 16;

KOWABI_SSSE3 inline __m128i Lookup(const std::uint8_t (&table)[16], __m128i nibbles) {
    // One 16-byte table fills the whole vector, so a single shuffle looks up sixteen nibbles.
    return _mm_shuffle_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(table)), nibbles);
}

KOWABI_SSSE3 inline __m128i Load(const unsigned char* s) {
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(s));
}

KOWABI_SSSE3 inline __m128i High(__m128i v) {
    // There is no shift for single bytes, so 16-bit units are shifted and the bits from the
    // neighbouring byte masked off.
    return _mm_and_si128(_mm_srli_epi16(v, 4), _mm_set1_epi8(0x0F));
}

// Whether the bytes at s[0, kWidth) are valid after the three before them.
KOWABI_SSSE3 inline bool BlockValid(const unsigned char* s) {
    const __m128i at = Load(s);
    const __m128i before = Load(s - 1);
    const __m128i low = _mm_and_si128(before, _mm_set1_epi8(0x0F));
    const __m128i errors =
        _mm_and_si128(_mm_and_si128(Lookup(kBeforeHigh, High(before)), Lookup(kBeforeLow, low)),
                      Lookup(kAtHigh, High(at)));
    // The saturating subtraction leaves the top bit only for leads that are long enough: DF - 60 =
    // 7F does not count two bytes on, E0 - 60 = 80 does. Three bytes on, EF - 70 = 7F does not and
    // F0 - 70 = 80 does.
    const __m128i inLong =
        _mm_and_si128(_mm_or_si128(_mm_subs_epu8(Load(s - 2), _mm_set1_epi8(kThreeLeadBias)),
                                   _mm_subs_epu8(Load(s - 3), _mm_set1_epi8(kFourLeadBias))),
                      _mm_set1_epi8(static_cast<char>(0x80)));
    const __m128i left = _mm_xor_si128(errors, inLong);
    // The direct test for an all-zero vector comes only with SSE4.1, so each byte is compared with
    // zero and all sixteen mask bits must be set.
    return _mm_movemask_epi8(_mm_cmpeq_epi8(left, _mm_setzero_si128())) == 0xFFFF;
}

}  // namespace

KOWABI_SSSE3 std::size_t CopySsse3(const unsigned char* p, std::size_t n, char* out) {
    std::size_t i = 0;
    if (n >= kWidth) {
        unsigned char first[3 + kWidth] = {};  // nothing before the start: as ASCII
        std::memcpy(first + 3, p, kWidth);
        // A bad byte somewhere in the first 16 leaves the whole job to the scalar copy, which
        // still copies the good bytes before it.
        if (!BlockValid(first + 3)) return CopyScalar(p, 0, n, out);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out), Load(p));
        i = kWidth;
    }
    for (; i + kWidth <= n; i += kWidth) {
        const __m128i v = Load(p + i);
        // A zero mask means sixteen ASCII bytes. They cannot finish a sequence the previous block
        // left open, so that case stops the loop as an invalid block does.
        if (_mm_movemask_epi8(v) == 0 ? EndsInsideSequence(p + i) : !BlockValid(p + i)) break;
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), v);
    }
    // Steps back to the lead of a sequence cut at i, since CopyScalar must begin on a sequence
    // start.
    return CopyScalar(p, SequenceStart(p, i), n, out);
}

#undef KOWABI_SSSE3

}  // namespace kowabi::utf8_copy

#endif
