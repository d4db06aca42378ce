// The form decoder's body for 16-byte vectors (SSSE3). Each step classifies 16 positions at
// once: a '%' whose next two bytes are hex digits (and not 00) is an escape, and its digit
// positions are dropped; '+' and TAB become spaces; the rest is kept; then the kept bytes are
// packed together with byte shuffles. A '%' can never be a digit of another escape, so every
// position is classified on its own, with no chain from one to the next.

#if defined(__x86_64__) || defined(__i386__)

#include <immintrin.h>

#include <cstdint>

#include "convert/form_decode_body.h"
#include "convert/form_decode_steps.h"
#include "convert/form_decode_tables.h"

namespace kowabi::form_decode {

namespace {

#define KOWABI_SSSE3 __attribute__((target("ssse3")))

// Hex digit values of 16 bytes (0 for other bytes), and a mask of the bytes that are hex digits.
KOWABI_SSSE3 inline __m128i HexDigits(__m128i c, __m128i& isHex) {
    __m128i digit = _mm_sub_epi8(c, _mm_set1_epi8('0'));
    __m128i isDigit = _mm_cmpeq_epi8(_mm_min_epu8(digit, _mm_set1_epi8(9)), digit);
    __m128i letter = _mm_sub_epi8(_mm_or_si128(c, _mm_set1_epi8(0x20)), _mm_set1_epi8('a'));
    __m128i isLetter = _mm_cmpeq_epi8(_mm_min_epu8(letter, _mm_set1_epi8(5)), letter);
    isHex = _mm_or_si128(isDigit, isLetter);
    return _mm_or_si128(_mm_and_si128(digit, isDigit),
                        _mm_and_si128(_mm_add_epi8(letter, _mm_set1_epi8(10)), isLetter));
}

// Writes the bytes of v whose bit is set in keep, in order, storing 16 bytes at most.
KOWABI_SSSE3 inline char* Compress(__m128i v, unsigned keep, char* o) {
    unsigned lo = keep & 0xFF;
    unsigned hi = keep >> 8;
    __m128i index = _mm_set_epi64x(static_cast<int64_t>(kCompressIndex[hi] + 0x0808080808080808),
                                   static_cast<int64_t>(kCompressIndex[lo]));
    __m128i packed = _mm_shuffle_epi8(v, index);
    _mm_storel_epi64(reinterpret_cast<__m128i*>(o), packed);
    o += kBitCount[lo];
    _mm_storel_epi64(reinterpret_cast<__m128i*>(o), _mm_srli_si128(packed, 8));
    return o + kBitCount[hi];
}

// One step over 16 positions, as form_decode_steps.h describes it.
KOWABI_SSSE3 inline size_t Step(const char* s, unsigned limit, char*& o, char*& fieldEnd,
                                uint32_t& carried) {
    __m128i c0 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s));
    __m128i c1 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + 1));
    __m128i c2 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + 2));
    __m128i hexHi, hexLo;
    __m128i value = _mm_or_si128(_mm_slli_epi16(HexDigits(c1, hexHi), 4), HexDigits(c2, hexLo));
    __m128i escape =
        _mm_and_si128(_mm_cmpeq_epi8(c0, _mm_set1_epi8('%')), _mm_and_si128(hexHi, hexLo));
    // %00 is no escape: it stays as its three characters.
    escape = _mm_andnot_si128(_mm_cmpeq_epi8(value, _mm_setzero_si128()), escape);
    __m128i space = _mm_or_si128(_mm_cmpeq_epi8(c0, _mm_set1_epi8('+')),
                                 _mm_cmpeq_epi8(c0, _mm_set1_epi8('\t')));
    __m128i ends = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(c0, _mm_set1_epi8('&')),
                                             _mm_cmpeq_epi8(c0, _mm_set1_epi8('\n'))),
                                _mm_cmpeq_epi8(c0, _mm_set1_epi8('\r')));
    __m128i text =
        _mm_or_si128(_mm_andnot_si128(space, c0), _mm_and_si128(space, _mm_set1_epi8(' ')));
    text = _mm_or_si128(_mm_andnot_si128(escape, text), _mm_and_si128(escape, value));

    uint32_t within = (1u << limit) - 1;
    uint32_t escapes = static_cast<uint32_t>(_mm_movemask_epi8(escape)) & within;
    uint32_t fieldEnds = static_cast<uint32_t>(_mm_movemask_epi8(ends)) & within;
    uint32_t dropped = escapes << 1 | escapes << 2 | carried;
    if (fieldEnds == 0) {
        o = Compress(text, ~dropped & within, o);
        carried = dropped >> limit;
        return limit;
    }
    // Decode up to the first field end (no escape reaches over it: digits are not field ends),
    // then end the field; the next step starts after it.
    unsigned at = static_cast<unsigned>(__builtin_ctz(fieldEnds));
    o = Compress(text, ~dropped & ((1u << at) - 1), o);
    o[0] = '\r';
    o[1] = '\n';
    o += 2;
    fieldEnd = o;
    carried = 0;
    return at + 1 + (s[at] == '\r' && s[at + 1] == '\n');
}

}  // namespace

KOWABI_SSSE3 const char* DecodeSsse3(const char* p, const char* end, char*& out, char*& fieldEnd) {
    char* o = out;
    // Digits of an escape that began in the last step, at the first positions of this one. They
    // only trim what is kept, so the next step's loads never wait for this one's result.
    uint32_t carried = 0;
    while (end - p >= 18) p += Step(p, 16, o, fieldEnd, carried);
    out = o;
    return FinishWithSteps<16, uint32_t, Step>(p, end, out, fieldEnd, carried);
}

#undef KOWABI_SSSE3

}  // namespace kowabi::form_decode

#endif
