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

KOWABI_SSSE3 inline __m128i Table(char b3, char b4, char b6) {
    return _mm_setr_epi8(0, 0, 0, b3, b4, 0, b6, 0, 0, 0, 0, 0, 0, 0, 0, 0);
}

// The escape value at each position from its two digit bytes, and in isHex the top bit set
// where both are hex digits. A byte is a hex digit when the class of its high nibble plus the
// class of its low nibble reaches 0x80: '0'-'9' give 0x40 + 0x40 or 0x60, 'A'-'F' and 'a'-'f'
// give 0x20 + 0x60, every other byte stays below. A letter digit is its low nibble plus 9.
KOWABI_SSSE3 inline __m128i HexPairs(__m128i c1, __m128i c2, __m128i& isHex) {
    const __m128i nibble = _mm_set1_epi8(0x0F);
    __m128i lo1 = _mm_and_si128(c1, nibble);
    __m128i hi1 = _mm_and_si128(_mm_srli_epi16(c1, 4), nibble);
    __m128i lo2 = _mm_and_si128(c2, nibble);
    __m128i hi2 = _mm_and_si128(_mm_srli_epi16(c2, 4), nibble);
    const __m128i hiClass = Table(0x40, 0x20, 0x20);
    const __m128i loClass =
        _mm_setr_epi8(0x40, 0x60, 0x60, 0x60, 0x60, 0x60, 0x60, 0x40, 0x40, 0x40, 0, 0, 0, 0, 0, 0);
    isHex =
        _mm_and_si128(_mm_add_epi8(_mm_shuffle_epi8(hiClass, hi1), _mm_shuffle_epi8(loClass, lo1)),
                      _mm_add_epi8(_mm_shuffle_epi8(hiClass, hi2), _mm_shuffle_epi8(loClass, lo2)));
    __m128i high = _mm_add_epi8(_mm_slli_epi16(lo1, 4),
                                _mm_shuffle_epi8(Table(0, char(0x90), char(0x90)), hi1));
    __m128i low = _mm_add_epi8(lo2, _mm_shuffle_epi8(Table(0, 9, 9), hi2));
    return _mm_add_epi8(high, low);
}

// Writes the bytes of v whose bit is set in keep, in order, storing 16 bytes at most.
KOWABI_SSSE3 inline char* Compress(__m128i v, unsigned keep, char* o) {
    unsigned lo = keep & 0xFF;
    unsigned hi = keep >> 8;
    __m128i index = _mm_unpacklo_epi64(
        _mm_loadl_epi64(reinterpret_cast<const __m128i*>(&kCompressIndex[lo])),
        _mm_loadl_epi64(reinterpret_cast<const __m128i*>(&kCompressIndexHigh[hi])));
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
    __m128i isHex;
    __m128i value = HexPairs(c1, c2, isHex);
    __m128i escape = _mm_cmplt_epi8(_mm_and_si128(_mm_cmpeq_epi8(c0, _mm_set1_epi8('%')), isHex),
                                    _mm_setzero_si128());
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
