// A second charset detector, for the tests only, written from the charsets' definitions and not
// from the program's detector: each reading decodes the text with the charsets/ tables, names
// each character's class from its JIS row (worked out from the bytes as each charset defines
// its rows) or from its code point, and scores the reading from how many characters of each
// class it holds. UTF-8 is decoded to code points and checked against the ranges Unicode
// allows. What they share is the tables and the rules the detector's header states.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

#include "charsets/multi_byte_table.h"
#include "charsets/utf8_sequence.h"
#include "convert/charset_detect.h"

namespace kowabi::reference {

using charsets::MultiByteTable;

// --- `_charset_` ------------------------------------------------------------------------------

inline char Lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c + ('a' - 'A')) : c;
}

inline bool SameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (Lower(a[i]) != Lower(b[i])) return false;
    return true;
}

inline int CodePageNamed(std::string_view value) {
    struct Name {
        std::string_view name;
        int codePage;
    };
    static constexpr Name kNames[] = {{"shift_jis", kCodePageShiftJis},
                                      {"windows-31j", kCodePageShiftJis},
                                      {"utf-8", kCodePageUtf8},
                                      {"euc-jp", kCodePageEucJp}};
    for (const Name& n : kNames)
        if (SameName(value, n.name)) return n.codePage;
    return 0;
}

// The text line by line (lines end at LF); the value of a line "_charset_=..." runs to its CR
// or its end. A last line with no end may go on past a first part, so it names nothing there.
inline int NamedCodePage(std::string_view text, TextExtent extent) {
    constexpr std::string_view kField = "_charset_=";
    while (!text.empty()) {
        const std::size_t lf = text.find('\n');
        const std::string_view line = text.substr(0, lf);
        text = lf == text.npos ? std::string_view() : text.substr(lf + 1);
        if (line.substr(0, kField.size()) != kField) continue;
        const std::string_view value = line.substr(kField.size());
        const std::size_t cr = value.find('\r');
        if (cr == value.npos && lf == std::string_view::npos && extent == TextExtent::kFirstPart)
            return 0;
        if (const int codePage = CodePageNamed(value.substr(0, cr))) return codePage;
    }
    return 0;
}

// --- UTF-8 ------------------------------------------------------------------------------------

// What the bytes at the start of `s` are in UTF-8 when they begin with a byte above 0x7F.
enum class Utf8Start { kCharacter, kCut, kNone };

struct Utf8Char {
    Utf8Start start;
    std::size_t length = 0;  // of the character
    char32_t code = 0;
};

// The UTF-8 character at the start of `s`, which begins with a byte above 0x7F. Its bytes are
// decoded first and checked after: the code points that they, and any continuation bytes that
// the end of `s` cuts off, can name must include one that Unicode allows in that length.
inline Utf8Char ReadUtf8(std::string_view s) {
    const unsigned lead = static_cast<unsigned char>(s[0]);
    const std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
    if (length == 1 || lead >= 0xF8) return {Utf8Start::kNone};
    char32_t lo = lead & (0x7F >> length), hi = lo;
    std::size_t have = 1;
    for (; have < length && have < s.size(); ++have) {
        const unsigned b = static_cast<unsigned char>(s[have]);
        if ((b & 0xC0) != 0x80) break;
        lo = lo << 6 | (b & 0x3F);
        hi = hi << 6 | (b & 0x3F);
    }
    if (have < length && have < s.size())
        return {Utf8Start::kNone};  // a byte that is no continuation
    for (std::size_t k = have; k < length; ++k) {
        lo = lo << 6;
        hi = hi << 6 | 0x3F;
    }
    // Unicode's rules: the shortest form only, no surrogates, nothing past U+10FFFF.
    static constexpr char32_t kLeast[] = {0, 0, 0x80, 0x800, 0x10000};
    if (lo < kLeast[length]) lo = kLeast[length];
    if (hi > 0x10FFFF) hi = 0x10FFFF;
    if (lo >= 0xD800 && lo <= 0xDFFF) lo = 0xE000;
    if (hi >= 0xD800 && hi <= 0xDFFF) hi = 0xD7FF;
    if (lo > hi) return {Utf8Start::kNone};
    if (have < length) return {Utf8Start::kCut};
    return {Utf8Start::kCharacter, length, lo};
}

struct Utf8Reading {
    std::size_t characters = 0;   // of two bytes or more
    std::size_t broken = 0;       // runs of bytes that are no character
    bool onlyBeyondLatin = true;  // every character is in U+0180..U+07FF
};

// A broken run: a byte that starts no character and the continuation bytes right after it,
// four bytes at most.
inline Utf8Reading ReadAsUtf8(std::string_view s, TextExtent extent) {
    Utf8Reading r;
    for (std::size_t i = 0; i < s.size();) {
        if (static_cast<unsigned char>(s[i]) < 0x80) {
            ++i;
            continue;
        }
        const Utf8Char c = ReadUtf8(s.substr(i));
        if (c.start == Utf8Start::kCut && extent == TextExtent::kFirstPart) break;
        if (c.start == Utf8Start::kCharacter) {
            ++r.characters;
            r.onlyBeyondLatin = r.onlyBeyondLatin && c.code >= 0x180 && c.code <= 0x7FF;
            i += c.length;
            continue;
        }
        ++r.broken;
        const std::size_t runEnd = i + 4;
        for (++i; i < s.size() && i < runEnd && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80;)
            ++i;
    }
    return r;
}

inline bool Utf8Wins(const Utf8Reading& r) {
    if (r.broken == 0) return r.characters > 0;
    return r.characters >= 4 && r.characters >= 8 * r.broken;
}

// --- Shift-JIS and EUC-JP ----------------------------------------------------------------------

enum Class {
    kKana,
    kPunctuation,
    kCommonKanji,
    kFullWidthLatin,
    kHalfWidthKana,
    kHalfWidthPunctuation,
    kSymbol,
    kRareKanji,
    kExtension,  // JIS X 0212, and the NEC-selected and IBM extension kanji and symbols
    kUserDefined,
    kNoCharacter,
    kClasses
};

// How much each class looks like Japanese text, in tenths, by Class.
inline constexpr std::array<int, kClasses> kWeights = {20, 15, 10, 10, 6, 2, 0, -10, -20, -30, -50};

// The JIS X 0208 row (1 to 94, and on past 94 in Shift-JIS's user-defined and IBM leads) of a
// two-byte character. Shift-JIS packs two rows in each lead: the trail's lower half (0x40 to
// 0x9E, less 0x7F) is the odd row, its upper half (0x9F to 0xFC) the even row after it.
inline int JisRow(bool euc, unsigned lead, unsigned trail) {
    if (euc) return static_cast<int>(lead) - 0xA0;
    const int pairOfRows = static_cast<int>(lead) - (lead >= 0xE0 ? 0xC1 : 0x81);
    return pairOfRows * 2 + 1 + (trail >= 0x9F ? 1 : 0);
}

inline Class RowClass(int row) {
    if (row == 1) return kPunctuation;
    if (row == 3) return kFullWidthLatin;
    if (row == 4 || row == 5) return kKana;
    if (row <= 15) return kSymbol;  // row 2, Greek, Cyrillic, box drawing, NEC's row 13
    if (row <= 47) return kCommonKanji;
    if (row <= 84) return kRareKanji;
    return kExtension;
}

inline Class CharacterClass(bool euc, const unsigned char* bytes, std::size_t length, char32_t c) {
    if (c >= 0x80 && c <= 0x9F) return kNoCharacter;  // a C1 control is no text
    if (c >= 0xFF61 && c <= 0xFF65) return kHalfWidthPunctuation;
    if (c >= 0xFF66 && c <= 0xFF9F) return kHalfWidthKana;
    if (c >= 0xE000 && c <= 0xF8FF) return kUserDefined;
    if (length == 3) return kExtension;
    return RowClass(JisRow(euc, bytes[0], bytes[1]));
}

struct Reading {
    std::array<std::size_t, kClasses> count = {};
    std::size_t multiByte = 0;

    long Score() const {
        long score = 0;
        for (int k = 0; k < kClasses; ++k) score += static_cast<long>(count[k]) * kWeights[k];
        return score;
    }
};

inline std::size_t WantedLength(const MultiByteTable& table, unsigned char b) {
    const char16_t single = table.single[b];
    return single == MultiByteTable::kLead ? 2 : single == MultiByteTable::kLead3 ? 3 : 1;
}

// Whether `s` is the start of a character that needs more bytes than `s` has: a lead, and after
// it only bytes that can follow one. A Shift-JIS or EUC-JP pair has one byte after its lead;
// EUC-JP's 0x8F two, each 0xA1 to 0xFE.
inline bool CutByTheEnd(const MultiByteTable& table, std::string_view s) {
    const std::size_t wanted = WantedLength(table, static_cast<unsigned char>(s[0]));
    if (s.size() >= wanted) return false;
    for (std::size_t k = 1; k < s.size(); ++k) {
        const unsigned b = static_cast<unsigned char>(s[k]);
        if (b < 0xA1 || b > 0xFE) return false;
    }
    return true;
}

inline Reading ReadAs(const MultiByteTable& table, bool euc, std::string_view s,
                      TextExtent extent) {
    Reading r;
    auto p = reinterpret_cast<const unsigned char*>(s.data());
    for (std::size_t i = 0; i < s.size();) {
        if (p[i] < 0x80) {
            ++i;
            continue;
        }
        if (CutByTheEnd(table, s.substr(i)) && extent == TextExtent::kFirstPart) break;
        char32_t c;
        const std::size_t length = charsets::Decode(table, p + i, p + s.size(), &c);
        if (length == 0) {
            ++r.count[kNoCharacter];
            ++i;
            continue;
        }
        ++r.count[CharacterClass(euc, p + i, length, c)];
        r.multiByte += length > 1;
        i += length;
    }
    return r;
}

// --- The decision -------------------------------------------------------------------------------

inline int DetectCodePage(std::string_view text, TextExtent extent = TextExtent::kWhole) {
    if (const int named = NamedCodePage(text, extent)) return named;
    bool ascii = true;
    for (unsigned char b : text) ascii = ascii && b < 0x80;
    if (ascii) return kCodePageShiftJis;
    const Reading sjis = ReadAs(charsets::kShiftJis, false, text, extent);
    const Utf8Reading utf8 = ReadAsUtf8(text, extent);
    const bool halfWidthByChance = utf8.onlyBeyondLatin && sjis.count[kNoCharacter] == 0;
    if (Utf8Wins(utf8) && !halfWidthByChance) return kCodePageUtf8;

    const Reading euc = ReadAs(charsets::kEucJp, true, text, extent);
    if (euc.multiByte == 0) return kCodePageShiftJis;
    if (euc.count[kNoCharacter] == 0 && sjis.count[kNoCharacter] > 0) return kCodePageEucJp;
    constexpr long kEucMargin = 3;
    if (euc.Score() > sjis.Score() + kEucMargin) return kCodePageEucJp;
    return kCodePageShiftJis;
}

}  // namespace kowabi::reference
