// Shift-JIS (code page 932) and EUC-JP (code page 20932) as browsers read and write them: the
// decoders and encoders of the WHATWG Encoding Standard over its jis0208 and jis0212 indexes
// (charsets/index/), written out as constant arrays when the program is built, so nothing is
// computed when it starts. The encoders also take the customary counterparts of a few
// characters that input methods and other systems produce and the indexes lack (WAVE DASH for
// FULLWIDTH TILDE and the like; charsets/gen/japanese_mapping.cpp lists them).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace kowabi::charsets {

// The bytes of one character: a single byte is below 0x100, a pair is lead << 8 | trail.
using CharBytes = std::uint16_t;

struct MultiByteTable {
    // Markers in `single` and `pair`: noncharacters, which no index holds.
    static constexpr char16_t kInvalid = 0xFFFF;   // no character starts or ends here
    static constexpr char16_t kLead = 0xFFFE;      // a single byte that needs a trail byte
    static constexpr char16_t kLead3 = 0xFDD0;     // EUC-JP 0x8F: two more bytes follow
    static constexpr CharBytes kNoBytes = 0xFFFF;  // FF FF is no character in either page

    std::array<char16_t, 256> single;     // by byte
    std::array<char16_t, 65536> pair;     // by lead << 8 | trail
    std::array<CharBytes, 65536> encode;  // by BMP code point
};

extern const MultiByteTable kShiftJis;
extern const MultiByteTable kEucJp;
// EUC-JP's three-byte characters 0x8F xx yy (JIS X 0212), by xx << 8 | yy.
extern const std::array<char16_t, 65536> kEucJpTriple;

// The table of code page 932 or 20932, or null for any other page.
inline const MultiByteTable* ForCodePage(int codePage) {
    if (codePage == 932) return &kShiftJis;
    if (codePage == 20932) return &kEucJp;
    return nullptr;
}

// The character the decoder reads from the bytes at p and its length, or 0 when the decoder
// reads an error there (or the end cuts the character short).
inline std::size_t Decode(const MultiByteTable& table, const unsigned char* p,
                          const unsigned char* end, char32_t* c) {
    const char16_t single = table.single[p[0]];
    char16_t found = single;
    std::size_t length = 1;
    if (single == MultiByteTable::kLead) {
        if (end - p < 2) return 0;
        found = table.pair[p[0] << 8 | p[1]];
        length = 2;
    } else if (single == MultiByteTable::kLead3) {
        if (end - p < 3) return 0;
        found = kEucJpTriple[p[1] << 8 | p[2]];
        length = 3;
    }
    if (found == MultiByteTable::kInvalid) return 0;
    *c = found;
    return length;
}

// The bytes the encoder writes for c, or kNoBytes when the page cannot hold it.
inline CharBytes Encode(const MultiByteTable& table, char32_t c) {
    return c < table.encode.size() ? table.encode[c] : MultiByteTable::kNoBytes;
}

}  // namespace kowabi::charsets
