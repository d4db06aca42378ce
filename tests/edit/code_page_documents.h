// Random documents for the round trip of each code page, heavy in what is hard for it:
// pieces of characters, bytes that start none, CR and LF alone, the characters the edit
// cannot hold as themselves, and in UTF-8 the pieces of emoji and variation sequences that
// stand beside marks (selectors, joiners, tags, keycaps, skin tones, U+FFFC).
#pragma once

#include <random>
#include <string>

namespace kowabi::testing {

inline constexpr int kRoundTripPages[] = {932, 65001, 20932};

// A decimal character reference, mostly of what a browser writes (emoji, joiners, selectors,
// flags of regional letters or of tags, kanji outside the page), now and then one a person
// typed or one cut short.
inline std::string RandomReference(std::mt19937& rng) {
    static const char* const kValues[] = {"134071",   "128512", "8205",   "128104",  "127471",
                                          "127477",   "65039",  "127997", "233",     "169",
                                          "12354",    "9",      "55357",  "1114112", "0000233",
                                          "00000233", "917760", "127988", "917607",  "917631"};
    auto pick = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); };
    std::string out = "&#";
    out += kValues[pick(static_cast<int>(std::size(kValues)))];
    const int end = pick(10);
    if (end < 8) out += ';';
    if (end == 8) out += "\r";
    return out;
}

// One piece of a document in `codePage`, NUL-free.
inline std::string RandomPiece(std::mt19937& rng, int codePage) {
    auto in = [&](int low, int high) {
        return static_cast<char>(std::uniform_int_distribution<int>(low, high)(rng));
    };
    const int kind = std::uniform_int_distribution<int>(0, 99)(rng);
    if (kind < 12) return "\r";
    if (kind < 24) return "\n";
    if (kind < 34) return std::string(1, in(1, 0x7F));
    if (kind < 50) return std::string(1, in(0x80, 0xFF));  // any upper byte alone
    if (codePage == 65001) {
        if (kind < 60) return {in(0xC2, 0xDF), in(0x80, 0xBF)};
        if (kind < 70) return {in(0xE0, 0xEF), in(0x80, 0xBF), in(0x80, 0xBF)};
        if (kind < 76) return {in(0xF0, 0xF4), in(0x80, 0xBF), in(0x80, 0xBF), in(0x80, 0xBF)};
        if (kind < 79) return {'\xEF', '\xB8', in(0x80, 0x8F)};                  // VS1..VS16
        if (kind < 81) return {'\xF3', '\xA0', in(0x84, 0x87), in(0x80, 0xBF)};  // VS17.., IVS
        if (kind < 83) return {'\xE2', '\x80', in(0xA8, 0xA9)};                  // separators
        if (kind < 85) return {'\xEF', in(0xB7, 0xBF), in(0x80, 0xBF)};          // U+FDD0, U+FFFC..
        if (kind < 87) return {'\xE2', in(0x87, 0x87), in(0xA6, 0xA9)};          // the mark glyphs
        if (kind < 89) return "\xE2\x80\x8D";                                    // ZWJ
        if (kind < 91) return {'\xF3', '\xA0', in(0x80, 0x81), in(0x80, 0xBF)};  // tag characters
        if (kind < 92) return "\xE2\x83\xA3";                                    // keycap
        if (kind < 93) return {'\xF0', '\x9F', '\x8F', in(0xBB, 0xBF)};          // skin tones
        if (kind < 95) return kind < 94 ? "\xF0\x9F\x91\xA8" : "\xF0\x9F\x8F\xB4";  // 👨 🏴
        return {in(0xC0, 0xFF)};  // a lead cut short
    }
    if (codePage != 65001 && kind < 58) return RandomReference(rng);
    if (codePage == 20932) {
        if (kind < 70) return {in(0xA1, 0xFE), in(0xA1, 0xFE)};
        if (kind < 80) return {'\x8E', in(0xA1, 0xDF)};
        if (kind < 90) return {'\x8F', in(0xA1, 0xFE), in(0xA1, 0xFE)};
        return {in(0x8E, 0x8F), in(0x80, 0xFF)};  // SS2/SS3 with anything
    }
    const int lead = std::uniform_int_distribution<int>(0, 59)(rng);
    return {static_cast<char>(lead < 31 ? 0x81 + lead : 0xE0 + (lead - 31)), in(0x40, 0xFC)};
}

// Mostly short documents, some of a few hundred pieces, now and then a long one.
inline std::string RandomDocument(std::mt19937& rng, int codePage) {
    const int roll = std::uniform_int_distribution<int>(0, 99)(rng);
    const int pieces = roll < 70 ? roll % 16 : roll < 99 ? roll * 4 : 9000;
    std::string out;
    for (int i = 0; i < pieces; ++i) out += RandomPiece(rng, codePage);
    return out;
}

}  // namespace kowabi::testing
