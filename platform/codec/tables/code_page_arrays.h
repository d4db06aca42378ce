// The byte <-> Unicode arrays of one single- or double-byte code page, as plain data, filled
// from iconv at run time (tables/iconv_code_page.h).
#pragma once

#include <array>
#include <cstdint>

namespace kowabi::codec {

// The bytes of one character: a single byte is below 0x100, a pair is lead << 8 | trail.
using CharBytes = std::uint16_t;

struct CodePageArrays {
    static constexpr char16_t kNoChar = 0xFFFF;    // a noncharacter: never a decoding
    static constexpr CharBytes kNoBytes = 0xFFFF;  // FF FF is no character in these pages

    std::array<char16_t, 256> single;     // by byte
    std::array<char16_t, 65536> pair;     // by lead << 8 | trail
    std::array<CharBytes, 65536> encode;  // by BMP code point
};

}  // namespace kowabi::codec
