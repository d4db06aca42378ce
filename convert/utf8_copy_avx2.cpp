// CopyValidUtf8 on 32-byte vectors (AVX2), by the checks utf8_copy_body.h describes.

#if defined(__x86_64__) || defined(__i386__)

#include <immintrin.h>

#include <cstring>

#include "convert/utf8_copy_body.h"

namespace kowabi::utf8_copy {
namespace {

// Turns AVX2 on function by function, so the intrinsics compile without it being a flag for the
// whole file.
#define KOWABI_AVX2 __attribute__((target("avx2")))

constexpr std::size_t kWidth = 32;

KOWABI_AVX2 inline __m256i Lookup(const std::uint8_t (&table)[16], __m256i nibbles) {
    // The byte shuffle looks up within each 128-bit lane, so both lanes need their own copy of the
    // table.
    const __m256i t =
        _mm256_broadcastsi128_si256(_mm_loadu_si128(reinterpret_cast<const __m128i*>(table)));
    return _mm256_shuffle_epi8(t, nibbles);
}

KOWABI_AVX2 inline __m256i Load(const unsigned char* s) {
    return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(s));
}

KOWABI_AVX2 inline __m256i High(__m256i v) {
    // The shift works on 16-bit units and lets bits of the neighbouring byte in; the mask drops
    // them. Bytes E3 81 shift to 1E 08 and come out as 0E 08.
    return _mm256_and_si256(_mm256_srli_epi16(v, 4), _mm256_set1_epi8(0x0F));
}

// Whether the bytes at s[0, kWidth) are valid after the three before them.
KOWABI_AVX2 inline bool BlockValid(const unsigned char* s) {
    const __m256i at = Load(s);
    const __m256i before = Load(s - 1);
    const __m256i low = _mm256_and_si256(before, _mm256_set1_epi8(0x0F));
    const __m256i errors = _mm256_and_si256(
        _mm256_and_si256(Lookup(kBeforeHigh, High(before)), Lookup(kBeforeLow, low)),
        Lookup(kAtHigh, High(at)));
    // In E3 81 82, the pair 81 82 yields kTwoConts (0x80). Two before 82 stands E3, and E3 - 60 =
    // 83 keeps the top bit, so the XOR clears the error. In E3 81 41 the pair gives no error but
    // the top bit is still expected, so the XOR leaves 0x80 and the block fails.
    const __m256i inLong = _mm256_and_si256(
        _mm256_or_si256(_mm256_subs_epu8(Load(s - 2), _mm256_set1_epi8(kThreeLeadBias)),
                        _mm256_subs_epu8(Load(s - 3), _mm256_set1_epi8(kFourLeadBias))),
        _mm256_set1_epi8(static_cast<char>(0x80)));
    const __m256i left = _mm256_xor_si256(errors, inLong);
    return _mm256_testz_si256(left, left) != 0;
}

}  // namespace

KOWABI_AVX2 std::size_t CopyAvx2(const unsigned char* p, std::size_t n, char* out) {
    std::size_t i = 0;
    if (n >= kWidth) {
        // BlockValid reads three bytes before the block, which for the first one would lie outside
        // the buffer.
        unsigned char first[3 + kWidth] = {};  // nothing before the start: as ASCII
        std::memcpy(first + 3, p, kWidth);
        if (!BlockValid(first + 3)) return CopyScalar(p, 0, n, out);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out), Load(p));
        i = kWidth;
    }
    for (; i + kWidth <= n; i += kWidth) {
        const __m256i v = Load(p + i);
        // An all-ASCII block needs no lookups, but it is wrong if the block before ended in an
        // unfinished sequence.
        if (_mm256_movemask_epi8(v) == 0 ? EndsInsideSequence(p + i) : !BlockValid(p + i)) break;
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + i), v);
    }
    // If p[31] is E3 and the loop stops at 32, the scalar copy restarts at 31, so the returned
    // length never counts half a character.
    return CopyScalar(p, SequenceStart(p, i), n, out);
}

#undef KOWABI_AVX2

}  // namespace kowabi::utf8_copy

#endif
