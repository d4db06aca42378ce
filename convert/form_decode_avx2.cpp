// The form decoder's body for 32-byte vectors (AVX2): the same steps as the 16-byte body
// (form_decode_ssse3.cpp), on twice the bytes at a time.

#if defined(__x86_64__) || defined(__i386__)

#include <immintrin.h>

#include <cstdint>

#include "convert/form_decode_body.h"
#include "convert/form_decode_steps.h"
#include "convert/form_decode_tables.h"

namespace kowabi::form_decode {

namespace {

#define KOWABI_AVX2 __attribute__((target("avx2,bmi,popcnt")))

// Nibble tables, the same in both 128-bit lanes.
KOWABI_AVX2 inline __m256i Table(char b3, char b4, char b6) {
    // The shuffle looks up each lane separately, so both halves carry the table. Only high nibbles
    // 3 (digits), 4 and 6 (letters) get a value.
    return _mm256_setr_epi8(0, 0, 0, b3, b4, 0, b6, 0, 0, 0, 0, 0, 0, 0, 0, 0,  //
                            0, 0, 0, b3, b4, 0, b6, 0, 0, 0, 0, 0, 0, 0, 0, 0);
}

// Added to the high nibble's class, this reaches 0x80 only for hex digits: '7' gives 0x40 + 0x40
// and 'a' 0x20 + 0x60, but 'g' only 0x20 + 0x40.
KOWABI_AVX2 inline __m256i LowNibbleClass() {
    return _mm256_setr_epi8(0x40, 0x60, 0x60, 0x60, 0x60, 0x60, 0x60, 0x40, 0x40, 0x40, 0, 0, 0, 0,
                            0, 0, 0x40, 0x60, 0x60, 0x60, 0x60, 0x60, 0x60, 0x40, 0x40, 0x40, 0, 0,
                            0, 0, 0, 0);
}

// The escape value at each position from its two digit bytes, and in isHex the top bit set
// where both are hex digits; as in the 16-byte body.
KOWABI_AVX2 inline __m256i HexPairs(__m256i c1, __m256i c2, __m256i& isHex) {
    const __m256i nibble = _mm256_set1_epi8(0x0F);
    __m256i lo1 = _mm256_and_si256(c1, nibble);
    // The 16-bit shift brings in bits of the neighbouring byte; the mask clears them.
    __m256i hi1 = _mm256_and_si256(_mm256_srli_epi16(c1, 4), nibble);
    __m256i lo2 = _mm256_and_si256(c2, nibble);
    __m256i hi2 = _mm256_and_si256(_mm256_srli_epi16(c2, 4), nibble);
    const __m256i hiClass = Table(0x40, 0x20, 0x20);
    const __m256i loClass = LowNibbleClass();
    isHex = _mm256_and_si256(
        _mm256_add_epi8(_mm256_shuffle_epi8(hiClass, hi1), _mm256_shuffle_epi8(loClass, lo1)),
        _mm256_add_epi8(_mm256_shuffle_epi8(hiClass, hi2), _mm256_shuffle_epi8(loClass, lo2)));
    // A letter's low nibble is 1 to 6, so it needs 9 more, here 0x90 for the high digit: "4a"
    // gives 0x40 + (1 + 9) = 0x4A.
    __m256i high = _mm256_add_epi8(_mm256_slli_epi16(lo1, 4),
                                   _mm256_shuffle_epi8(Table(0, char(0x90), char(0x90)), hi1));
    __m256i low = _mm256_add_epi8(lo2, _mm256_shuffle_epi8(Table(0, 9, 9), hi2));
    return _mm256_add_epi8(high, low);
}

// Writes the bytes of v whose bit is set in keep (16 bits), in order.
KOWABI_AVX2 inline char* Compress(__m128i v, unsigned keep, char* o) {
    unsigned lo = keep & 0xFF;
    unsigned hi = keep >> 8;
    __m128i index = _mm_unpacklo_epi64(
        _mm_loadl_epi64(reinterpret_cast<const __m128i*>(&kCompressIndex[lo])),
        _mm_loadl_epi64(reinterpret_cast<const __m128i*>(&kCompressIndexHigh[hi])));
    __m128i packed = _mm_shuffle_epi8(v, index);
    // Each store writes 8 bytes but o moves only past the kept ones, so the second store must
    // follow the first and overwrite its surplus.
    _mm_storel_epi64(reinterpret_cast<__m128i*>(o), packed);
    o += __builtin_popcount(lo);
    _mm_storel_epi64(reinterpret_cast<__m128i*>(o), _mm_unpackhi_epi64(packed, packed));
    return o + __builtin_popcount(hi);
}

KOWABI_AVX2 inline char* Compress(__m256i v, uint32_t keep, char* o) {
    o = Compress(_mm256_castsi256_si128(v), keep & 0xFFFF, o);
    return Compress(_mm256_extracti128_si256(v, 1), keep >> 16, o);
}

// One step over 32 positions, as form_decode_steps.h describes it.
KOWABI_AVX2 inline size_t Step(const char* s, unsigned limit, char*& o, char*& fieldEnd,
                               uint64_t& carried) {
    // The three loads read s[0] to s[33] whatever limit is, so 34 bytes must be readable.
    __m256i c0 = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(s));
    __m256i c1 = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(s + 1));
    __m256i c2 = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(s + 2));
    __m256i isHex;
    __m256i value = HexPairs(c1, c2, isHex);
    __m256i escape = _mm256_and_si256(_mm256_cmpeq_epi8(c0, _mm256_set1_epi8('%')), isHex);
    // An escape of value zero is taken out, so %00 stays as its three characters.
    escape = _mm256_andnot_si256(_mm256_cmpeq_epi8(value, _mm256_setzero_si256()), escape);
    __m256i space = _mm256_or_si256(_mm256_cmpeq_epi8(c0, _mm256_set1_epi8('+')),
                                    _mm256_cmpeq_epi8(c0, _mm256_set1_epi8('\t')));
    __m256i ends = _mm256_or_si256(_mm256_or_si256(_mm256_cmpeq_epi8(c0, _mm256_set1_epi8('&')),
                                                   _mm256_cmpeq_epi8(c0, _mm256_set1_epi8('\n'))),
                                   _mm256_cmpeq_epi8(c0, _mm256_set1_epi8('\r')));
    // The classes come from the raw bytes, so %2B gives a '+' that is not made a space. The blend
    // reads only each byte's top bit, the one isHex defines.
    __m256i text = _mm256_blendv_epi8(c0, _mm256_set1_epi8(' '), space);
    text = _mm256_blendv_epi8(text, value, escape);

    uint64_t within = (uint64_t{1} << limit) - 1;
    uint64_t escapes = static_cast<uint32_t>(_mm256_movemask_epi8(escape)) & within;
    uint64_t fieldEnds = static_cast<uint32_t>(_mm256_movemask_epi8(ends)) & within;
    // The value replaces the '%', and its two digits are dropped. For a '%' at position 31 they
    // are bits 32 and 33, which a limit of 32 carries into the next step as 3.
    uint64_t dropped = escapes << 1 | escapes << 2 | carried;
    if (fieldEnds == 0) {
        o = Compress(text, static_cast<uint32_t>(~dropped & within), o);
        carried = dropped >> limit;
        return limit;
    }
    // Only bytes before the first field end are written; the next step reads the rest again.
    // "a%41&b" has its end at 4, writes "aA" and CR LF, and returns 5.
    unsigned at = static_cast<unsigned>(__builtin_ctzll(fieldEnds));
    o = Compress(text, static_cast<uint32_t>(~dropped & ((uint64_t{1} << at) - 1)), o);
    o[0] = '\r';
    o[1] = '\n';
    o += 2;
    fieldEnd = o;
    // Digits of an escape before the field end lie before it too, so none are left to drop.
    carried = 0;
    return at + 1 + (s[at] == '\r' && s[at + 1] == '\n');
}

}  // namespace

KOWABI_AVX2 const char* DecodeAvx2(const char* p, const char* end, char*& out, char*& fieldEnd) {
    char* o = out;
    uint64_t carried = 0;  // as in the 16-byte body
    while (end - p >= 34) p += Step(p, 32, o, fieldEnd, carried);
    out = o;
    // Digits of an escape already written may still lie at p, so carried must go along or they
    // would come out as text.
    return FinishWithSteps<32, uint64_t, Step>(p, end, out, fieldEnd, carried);
}

#undef KOWABI_AVX2

}  // namespace kowabi::form_decode

#endif
