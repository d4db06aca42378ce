// UTF-8 to code points, code points as readable hex, and the converter of --to-utf8 on a
// few bytes, for the tables' tests.
#pragma once

#include <cstdio>
#include <string>

#include "convert/utf8_converter.h"

namespace kowabi::testing {

// The code points of well-formed UTF-8 (what the converter writes).
inline std::u32string Utf32(const std::string& utf8) {
    std::u32string out;
    for (size_t i = 0; i < utf8.size();) {
        const auto b = static_cast<unsigned char>(utf8[i]);
        const size_t length = b < 0x80 ? 1 : b < 0xE0 ? 2 : b < 0xF0 ? 3 : 4;
        char32_t c = length == 1 ? b : b & (0x7F >> length);
        for (size_t k = 1; k < length && i + k < utf8.size(); ++k)
            c = c << 6 | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
        out += c;
        i += length;
    }
    return out;
}

// "U+3042 U+FF5E"
inline std::string CodePoints(const std::u32string& text) {
    std::string out;
    for (char32_t c : text) {
        char hex[16];
        std::snprintf(hex, sizeof hex, "%sU+%04X", out.empty() ? "" : " ",
                      static_cast<unsigned>(c));
        out += hex;
    }
    return out.empty() ? "(nothing)" : out;
}

// The bytes in codePage as the converter writes them in UTF-8, to their end.
inline std::string ConvertedToUtf8(int codePage, const std::string& bytes) {
    Utf8Converter converter(codePage);
    std::string utf8;
    converter.Convert(bytes, utf8);
    converter.Finish(utf8);
    return utf8;
}

}  // namespace kowabi::testing
