// What the fuzz targets share: how an input splits into cuts and text, and the UTF-8 they
// check their output against.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace kowabi::fuzz {

// Whether s is made of whole UTF-8 sequences by their lead and continuation bytes.
inline bool ValidUtf8(std::string_view s) {
    for (size_t i = 0; i < s.size();) {
        const auto b = static_cast<unsigned char>(s[i]);
        const size_t n = b < 0x80 ? 1 : b >= 0xF0 ? 4 : b >= 0xE0 ? 3 : b >= 0xC2 ? 2 : 0;
        if (n == 0 || i + n > s.size()) return false;
        for (size_t k = 1; k < n; ++k) {
            if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return false;
        }
        i += n;
    }
    return true;
}

// An input whose first byte says how many of the next bytes give the cuts; the rest is the text.
struct CutInput {
    std::string_view cuts;
    std::string_view text;
};

// size > 0.
inline CutInput SplitCuts(const uint8_t* data, size_t size) {
    const std::string_view all(reinterpret_cast<const char*>(data), size);
    const size_t cutCount = std::min<size_t>(data[0] % 32, size - 1);
    return {all.substr(1, cutCount), all.substr(1 + cutCount)};
}

}  // namespace kowabi::fuzz
