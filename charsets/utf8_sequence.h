// Where a UTF-8 multi-byte sequence is valid, and how a character is written in UTF-8: the one
// rule that every reader and writer of UTF-8 bytes in the program goes by (the charset detector,
// the converter and its vector check, the edit's code page, the unheld characters' texts).
#pragma once

#include <cstddef>

namespace kowabi::charset {

// Length of the valid multi-byte sequence at p (2 to 4): no overlong forms, no surrogates,
// nothing past U+10FFFF. 0 when there is none (ASCII included), -1 when it is a valid start
// that the end at n cuts.
inline int Utf8Sequence(const unsigned char* p, std::size_t n) {
    const unsigned char b = p[0];
    int len;
    unsigned char lo = 0x80, hi = 0xBF;  // the second byte's range
    if (b >= 0xC2 && b <= 0xDF) {
        len = 2;
    } else if (b >= 0xE0 && b <= 0xEF) {
        len = 3;
        if (b == 0xE0) lo = 0xA0;
        if (b == 0xED) hi = 0x9F;
    } else if (b >= 0xF0 && b <= 0xF4) {
        len = 4;
        if (b == 0xF0) lo = 0x90;
        if (b == 0xF4) hi = 0x8F;
    } else {
        return 0;
    }
    for (int k = 1; k < len; ++k) {
        if (std::size_t(k) >= n) return -1;
        const unsigned char c = p[k];
        if (k == 1 ? (c < lo || c > hi) : (c < 0x80 || c > 0xBF)) return 0;
    }
    return len;
}

// Writes the UTF-8 of a character of the Basic Multilingual Plane at out; returns its end.
inline char* PutUtf8Bmp(char16_t c, char* out) {
    if (c < 0x80) {
        *out++ = static_cast<char>(c);
    } else if (c < 0x800) {
        *out++ = static_cast<char>(0xC0 | c >> 6);
        *out++ = static_cast<char>(0x80 | (c & 0x3F));
    } else {
        *out++ = static_cast<char>(0xE0 | c >> 12);
        *out++ = static_cast<char>(0x80 | (c >> 6 & 0x3F));
        *out++ = static_cast<char>(0x80 | (c & 0x3F));
    }
    return out;
}

// Writes the UTF-8 of a code point up to U+10FFFF (1 to 4 bytes) at out; returns its end.
inline char* PutUtf8(char32_t c, char* out) {
    if (c < 0x10000) return PutUtf8Bmp(static_cast<char16_t>(c), out);
    *out++ = static_cast<char>(0xF0 | c >> 18);
    *out++ = static_cast<char>(0x80 | (c >> 12 & 0x3F));
    *out++ = static_cast<char>(0x80 | (c >> 6 & 0x3F));
    *out++ = static_cast<char>(0x80 | (c & 0x3F));
    return out;
}

}  // namespace kowabi::charset
