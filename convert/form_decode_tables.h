#pragma once

// Lookup tables shared by the form decoder's scalar and vector bodies.

#include <array>
#include <cstdint>

namespace kowabi::form_decode {

enum ByteClass : uint8_t { kLiteral, kPercent, kSpace, kFieldEnd, kCarriageReturn };

inline constexpr std::array<uint8_t, 256> kByteClass = [] {
    std::array<uint8_t, 256> t{};
    t['%'] = kPercent;
    t['+'] = kSpace;
    t['\t'] = kSpace;
    t['&'] = kFieldEnd;
    t['\n'] = kFieldEnd;
    t['\r'] = kCarriageReturn;
    return t;
}();

inline constexpr uint8_t kNotHex = 0xFF;

// Value of a hex digit of either case; kNotHex for every other byte.
inline constexpr std::array<uint8_t, 256> kHexValue = [] {
    std::array<uint8_t, 256> t{};
    for (auto& v : t) v = kNotHex;
    for (int i = 0; i < 10; ++i) t['0' + i] = static_cast<uint8_t>(i);
    for (int i = 0; i < 6; ++i) {
        t['A' + i] = static_cast<uint8_t>(10 + i);
        t['a' + i] = static_cast<uint8_t>(10 + i);
    }
    return t;
}();

// For a mask of the bytes of an 8-byte group to keep: the positions of the kept bytes in order,
// one per byte from the lowest, as a byte shuffle wants them.
inline constexpr std::array<uint64_t, 256> kCompressIndex = [] {
    std::array<uint64_t, 256> t{};
    for (unsigned mask = 0; mask < 256; ++mask) {
        unsigned slot = 0;
        for (unsigned bit = 0; bit < 8; ++bit) {
            if (mask & (1u << bit)) t[mask] |= uint64_t{bit} << (8 * slot++);
        }
    }
    return t;
}();

// The same for the upper 8 bytes of a 16-byte group.
inline constexpr std::array<uint64_t, 256> kCompressIndexHigh = [] {
    std::array<uint64_t, 256> t = kCompressIndex;
    for (auto& v : t) v += 0x0808080808080808;
    return t;
}();

inline constexpr std::array<uint8_t, 256> kBitCount = [] {
    std::array<uint8_t, 256> t{};
    for (unsigned mask = 0; mask < 256; ++mask) {
        for (unsigned m = mask; m != 0; m &= m - 1) ++t[mask];
    }
    return t;
}();

}  // namespace kowabi::form_decode
