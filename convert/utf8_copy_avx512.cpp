// CopyValidUtf8 on 64-byte vectors (AVX-512 BW), by the checks utf8_copy_body.h describes.

#if defined(__x86_64__) || defined(__i386__)

#include <immintrin.h>

#include <cstring>

#include "convert/utf8_copy_body.h"

namespace kowabi::utf8_copy {
namespace {

// The byte shuffle and the byte masks used here belong to AVX-512 BW, not to the base set, so the
// target names both.
#define KOWABI_AVX512 __attribute__((target("avx512f,avx512bw")))

constexpr std::size_t kWidth = 64;

// A table of 16 bytes in each 128-bit lane, as the byte shuffle reads it.
struct WideTable {
    std::uint8_t bytes[64];
};

// Repeats the 16 entries four times at compile time, since the shuffle reads only its own 128-bit
// lane: index 35 holds table[3]. One 64-byte load then fetches a whole lookup table.
constexpr WideTable Widen(const std::uint8_t (&table)[16]) {
    WideTable wide{};
    for (std::size_t i = 0; i < 64; ++i) wide.bytes[i] = table[i % 16];
    return wide;
}

constexpr WideTable kWideBeforeHigh = Widen(kBeforeHigh);
constexpr WideTable kWideBeforeLow = Widen(kBeforeLow);
constexpr WideTable kWideAtHigh = Widen(kAtHigh);

KOWABI_AVX512 inline __m512i Lookup(const WideTable& table, __m512i nibbles) {
    // The indices must be 0 to 15, as the callers' 0x0F masks ensure; an index byte with its top
    // bit set would give zero, which reads as no error.
    return _mm512_shuffle_epi8(_mm512_loadu_si512(table.bytes), nibbles);
}

KOWABI_AVX512 inline __m512i Load(const unsigned char* s) {
    return _mm512_loadu_si512(s);
}

KOWABI_AVX512 inline __m512i High(__m512i v) {
    return _mm512_and_si512(_mm512_srli_epi16(v, 4), _mm512_set1_epi8(0x0F));
}

// Whether the bytes at s[0, kWidth) are valid after the three before them.
KOWABI_AVX512 inline bool BlockValid(const unsigned char* s) {
    const __m512i at = Load(s);
    const __m512i before = Load(s - 1);
    const __m512i low = _mm512_and_si512(before, _mm512_set1_epi8(0x0F));
    // A bit survives only if all three nibbles allow that error. For C0 80 the lookups share
    // kOverlong2, so the pair is refused; for C3 80 the low nibble 3 lacks that bit and nothing is
    // left.
    const __m512i errors = _mm512_and_si512(
        _mm512_and_si512(Lookup(kWideBeforeHigh, High(before)), Lookup(kWideBeforeLow, low)),
        Lookup(kWideAtHigh, High(at)));
    const __m512i inLong = _mm512_and_si512(
        _mm512_or_si512(_mm512_subs_epu8(Load(s - 2), _mm512_set1_epi8(kThreeLeadBias)),
                        _mm512_subs_epu8(Load(s - 3), _mm512_set1_epi8(kFourLeadBias))),
        _mm512_set1_epi8(static_cast<char>(0x80)));
    // Zero in each byte means valid. The XOR works both ways: it clears an expected kTwoConts and
    // raises the top bit where a long sequence lacks its continuation byte.
    const __m512i left = _mm512_xor_si512(errors, inLong);
    return _mm512_test_epi8_mask(left, left) == 0;
}

}  // namespace

KOWABI_AVX512 std::size_t CopyAvx512(const unsigned char* p, std::size_t n, char* out) {
    std::size_t i = 0;
    if (n >= kWidth) {
        unsigned char first[3 + kWidth] = {};  // nothing before the start: as ASCII
        std::memcpy(first + 3, p, kWidth);
        // Nothing is stored yet, so the scalar copy starts from 0 and finds the exact byte where
        // the valid text ends.
        if (!BlockValid(first + 3)) return CopyScalar(p, 0, n, out);
        _mm512_storeu_si512(out, Load(p));
        i = kWidth;
    }
    // From here i is at least 64, so the reads at i - 3 stay inside the input. A lead at the end
    // of a block passes, and is judged with the next block or by the scalar copy.
    for (; i + kWidth <= n; i += kWidth) {
        const __m512i v = Load(p + i);
        if (_mm512_movepi8_mask(v) == 0 ? EndsInsideSequence(p + i) : !BlockValid(p + i)) break;
        _mm512_storeu_si512(out + i, v);
    }
    // For n below 64, i is 0 and the scalar copy does all the work. Otherwise it may write again a
    // few bytes the last block stored, with the same values.
    return CopyScalar(p, SequenceStart(p, i), n, out);
}

#undef KOWABI_AVX512

}  // namespace kowabi::utf8_copy

#endif
