// The form decoder's body for 64-byte vectors (AVX-512 with VBMI2): the same steps as the
// 16-byte body (form_decode_ssse3.cpp), with mask registers for the classes and one compress
// instruction to pack the kept bytes.

#if defined(__x86_64__) || defined(__i386__)

#include <immintrin.h>

#include <cstdint>

#include "convert/form_decode_body.h"
#include "convert/form_decode_steps.h"

namespace kowabi::form_decode {

namespace {

#define KOWABI_AVX512 __attribute__((target("avx512f,avx512bw,avx512vbmi2,bmi,popcnt")))

// Low nibble: the value of a hex digit; the mask tells which bytes are hex digits.
KOWABI_AVX512 inline __m512i HexDigits(__m512i c, __mmask64& isHex) {
    __m512i digit = _mm512_sub_epi8(c, _mm512_set1_epi8('0'));
    __m512i letter =
        _mm512_sub_epi8(_mm512_or_si512(c, _mm512_set1_epi8(0x20)), _mm512_set1_epi8('a'));
    __mmask64 isDigit = _mm512_cmple_epu8_mask(digit, _mm512_set1_epi8(9));
    __mmask64 isLetter = _mm512_cmple_epu8_mask(letter, _mm512_set1_epi8(5));
    isHex = isDigit | isLetter;
    __m512i value = _mm512_mask_add_epi8(digit, isLetter, letter, _mm512_set1_epi8(10));
    return _mm512_and_si512(value, _mm512_set1_epi8(0x0F));
}

// One step over 64 positions, as form_decode_steps.h describes it.
KOWABI_AVX512 inline size_t Step(const char* s, unsigned limit, char*& o, char*& fieldEnd,
                                 uint64_t& carried) {
    __m512i c0 = _mm512_loadu_si512(s);
    __m512i c1 = _mm512_loadu_si512(s + 1);
    __m512i c2 = _mm512_loadu_si512(s + 2);
    __mmask64 hexHi, hexLo;
    __m512i value =
        _mm512_or_si512(_mm512_slli_epi16(HexDigits(c1, hexHi), 4), HexDigits(c2, hexLo));
    uint64_t within = limit == 64 ? ~uint64_t{0} : (uint64_t{1} << limit) - 1;
    uint64_t escapes = _mm512_cmpeq_epi8_mask(c0, _mm512_set1_epi8('%')) & hexHi & hexLo &
                       _mm512_test_epi8_mask(value, value) & within;
    __mmask64 space = _mm512_cmpeq_epi8_mask(c0, _mm512_set1_epi8('+')) |
                      _mm512_cmpeq_epi8_mask(c0, _mm512_set1_epi8('\t'));
    uint64_t fieldEnds = (_mm512_cmpeq_epi8_mask(c0, _mm512_set1_epi8('&')) |
                          _mm512_cmpeq_epi8_mask(c0, _mm512_set1_epi8('\n')) |
                          _mm512_cmpeq_epi8_mask(c0, _mm512_set1_epi8('\r'))) &
                         within;
    __m512i text = _mm512_mask_mov_epi8(c0, space, _mm512_set1_epi8(' '));
    text = _mm512_mask_mov_epi8(text, escapes, value);

    // The digits of escapes at the last two positions lie past the 64 bits of a mask.
    unsigned __int128 dropped = static_cast<unsigned __int128>(escapes) << 1 |
                                static_cast<unsigned __int128>(escapes) << 2 | carried;
    uint64_t kept = ~static_cast<uint64_t>(dropped);
    if (fieldEnds == 0) {
        kept &= within;
        _mm512_storeu_si512(o, _mm512_maskz_compress_epi8(kept, text));
        o += __builtin_popcountll(kept);
        carried = static_cast<uint64_t>(dropped >> limit);
        return limit;
    }
    unsigned at = static_cast<unsigned>(__builtin_ctzll(fieldEnds));
    kept &= (uint64_t{1} << at) - 1;  // at < 64
    _mm512_storeu_si512(o, _mm512_maskz_compress_epi8(kept, text));
    o += __builtin_popcountll(kept);
    o[0] = '\r';
    o[1] = '\n';
    o += 2;
    fieldEnd = o;
    carried = 0;
    return at + 1 + (s[at] == '\r' && s[at + 1] == '\n');
}

}  // namespace

KOWABI_AVX512 const char* DecodeAvx512(const char* p, const char* end, char*& out,
                                       char*& fieldEnd) {
    char* o = out;
    uint64_t carried = 0;  // as in the 16-byte body
    while (end - p >= 66) p += Step(p, 64, o, fieldEnd, carried);
    out = o;
    return FinishWithSteps<64, uint64_t, Step>(p, end, out, fieldEnd, carried);
}

#undef KOWABI_AVX512

}  // namespace kowabi::form_decode

#endif
