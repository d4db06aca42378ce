// The charset detector as it was before it read the text in one pass: three readings, each
// over the whole text. Kept only as the reference the one-pass detector must agree with.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "charsets/multi_byte_table.h"
#include "charsets/utf8_sequence.h"
#include "convert/charset_detect.h"

namespace kowabi::reference {

using charsets::MultiByteTable;

inline constexpr std::string_view kCharsetField = "_charset_=";

inline bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
        if (x != y) return false;
    }
    return true;
}

// The code page the first `_charset_` line that names one gives, or 0.
inline int CharsetFieldCodePage(std::string_view text, TextExtent extent) {
    for (std::size_t at = text.find(kCharsetField); at != text.npos;
         at = text.find(kCharsetField, at + 1)) {
        if (at != 0 && text[at - 1] != '\n') continue;
        const std::size_t start = at + kCharsetField.size();
        const std::size_t end = text.find_first_of("\r\n", start);
        // A value the end of a first part cuts may be longer than what is seen of it.
        if (end == text.npos && extent == TextExtent::kFirstPart) return 0;
        const int codePage =
            CodePageOfCharsetName(text.substr(start, end == text.npos ? text.npos : end - start));
        if (codePage != 0) return codePage;
    }
    return 0;
}

// --- UTF-8 --------------------------------------------------------------------------------

struct Utf8Count {
    std::size_t sequences = 0;  // valid multi-byte sequences
    // Whether each of them is a two-byte letter beyond Latin (U+0180 to U+07FF: Greek,
    // Cyrillic, Hebrew, Arabic...), which Shift-JIS half-width katakana make by chance.
    bool onlyBeyondLatin = true;
    std::size_t invalid = 0;  // bytes or broken sequences that are none
};

// Skips ASCII eight bytes at a time; returns the index of the next byte above 0x7F, or n.
inline std::size_t SkipAscii(const unsigned char* p, std::size_t i, std::size_t n) {
    for (; i + 8 <= n; i += 8) {
        std::uint64_t v;
        std::memcpy(&v, p + i, 8);
        if (v & 0x8080808080808080u) break;
    }
    while (i < n && p[i] < 0x80) ++i;
    return i;
}

inline Utf8Count CountUtf8(const unsigned char* p, std::size_t n, TextExtent extent) {
    Utf8Count count;
    for (std::size_t i = SkipAscii(p, 0, n); i < n; i = SkipAscii(p, i, n)) {
        const int len = charset::Utf8Sequence(p + i, n - i);
        if (len < 0 && extent == TextExtent::kFirstPart) break;
        if (len <= 0) {
            // A broken sequence counts once: its lead and the continuation bytes after it.
            ++count.invalid;
            const std::size_t end = i + 4 < n ? i + 4 : n;
            for (++i; i < end && (p[i] & 0xC0) == 0x80;) ++i;
        } else {
            ++count.sequences;
            if (len != 2 || p[i] < 0xC6) count.onlyBeyondLatin = false;
            i += len;
        }
    }
    return count;
}

// --- Shift-JIS and EUC-JP -------------------------------------------------------------------

// How much a character looks like Japanese text, in tenths: kana and punctuation most, common
// (level 1) kanji less, half-width katakana a little; rare kanji, JIS X 0212 and user-defined
// characters count against, and a byte that makes no character most.
enum Weight : int {
    kKana = 20,
    kPunctuation = 15,
    kCommonKanji = 10,
    kFullWidthLatin = 10,
    kHalfWidthKana = 6,
    kHalfWidthPunctuation = 2,  // ｡｢｣､･: seldom in text, but every EUC-JP row 1 to 5 lead
    kSymbol = 0,
    kRareKanji = -10,
    kRareExtension = -20,
    kUserDefined = -30,
    kNoCharacter = -50,
};

struct Reading {
    std::size_t invalid = 0;    // bytes that make no character
    std::size_t multiByte = 0;  // characters of two or three bytes
    long score = 0;             // sum of the weights
};

// Shift-JIS lead and trail bytes of a character.
inline int ShiftJisWeight(unsigned lead, unsigned trail) {
    const unsigned code = lead << 8 | trail;
    if (lead == 0x81) return kPunctuation;
    if (lead == 0x82) return code >= 0x829F ? kKana : kFullWidthLatin;
    if (lead == 0x83) return code <= 0x8396 ? kKana : kSymbol;
    if (code >= 0x889F && code <= 0x9872) return kCommonKanji;
    if (code >= 0x989F && code <= 0xEAA4) return kRareKanji;
    if (lead >= 0xF0 && lead <= 0xF9) return kUserDefined;
    if (lead >= 0xED) return kRareExtension;  // NEC-selected and IBM extensions
    return kSymbol;                           // rows 84 to 88: Greek, box drawing, NEC row 13
}

inline int EucJpWeight(unsigned lead, unsigned trail) {
    switch (lead) {
        case 0xA1:
            return kPunctuation;
        case 0xA3:
            return kFullWidthLatin;
        case 0xA4:
        case 0xA5:
            return kKana;
        case 0x8E:
            return kHalfWidthKana;
        default:
            break;
    }
    (void)trail;
    if (lead >= 0xB0 && lead <= 0xCF) return kCommonKanji;
    if (lead >= 0xD0 && lead <= 0xF4) return kRareKanji;
    if (lead >= 0xF5) return kUserDefined;
    return kSymbol;
}

inline Reading ReadAs(const MultiByteTable& table, bool euc, const unsigned char* p, std::size_t n,
                      TextExtent extent) {
    Reading r;
    for (std::size_t i = SkipAscii(p, 0, n); i < n; i = SkipAscii(p, i, n)) {
        const unsigned b = p[i];
        const char16_t s = table.single[b];
        if (s != MultiByteTable::kLead && s != MultiByteTable::kLead3) {
            if (s == MultiByteTable::kInvalid || (s >= 0x80 && s <= 0x9F)) {
                ++r.invalid;
                r.score += kNoCharacter;
            } else {
                // Half-width katakana: the only single bytes above 0x7F in either table.
                r.score += b <= 0xA5 ? kHalfWidthPunctuation : kHalfWidthKana;
            }
            ++i;
            continue;
        }
        const std::size_t len = s == MultiByteTable::kLead ? 2 : 3;
        if (n - i < len && extent == TextExtent::kFirstPart) break;
        char16_t c = MultiByteTable::kInvalid;
        if (n - i >= len) {
            c = len == 2 ? table.pair[b << 8 | p[i + 1]]
                         : charsets::kEucJpTriple[p[i + 1] << 8 | p[i + 2]];
        }
        if (c == MultiByteTable::kInvalid) {
            ++r.invalid;
            r.score += kNoCharacter;
            ++i;
            continue;
        }
        ++r.multiByte;
        if (len == 3) {
            r.score += kRareExtension;
        } else {
            r.score += euc ? EucJpWeight(b, p[i + 1]) : ShiftJisWeight(b, p[i + 1]);
        }
        i += len;
    }
    return r;
}

// A text with this many valid UTF-8 sequences for each byte that is not is UTF-8 all the same.
constexpr std::size_t kUtf8SequencesPerStrayByte = 8;
// The fewest sequences that can outweigh a stray byte: fewer may be chance in other bytes.
constexpr std::size_t kUtf8FewestWithStrayBytes = 4;
// How much more Japanese the EUC-JP reading must look (in tenths of a kana) to win over a
// Shift-JIS reading that is valid too.
constexpr long kEucMargin = 3;

inline int CodePageOfCharsetName(std::string_view name) {
    if (EqualsIgnoringCase(name, "Shift_JIS") || EqualsIgnoringCase(name, "Windows-31J"))
        return kCodePageShiftJis;
    if (EqualsIgnoringCase(name, "UTF-8")) return kCodePageUtf8;
    if (EqualsIgnoringCase(name, "EUC-JP")) return kCodePageEucJp;
    return 0;
}

inline int DetectCodePage(std::string_view text, TextExtent extent = TextExtent::kWhole) {
    if (const int named = CharsetFieldCodePage(text, extent); named != 0) return named;
    auto p = reinterpret_cast<const unsigned char*>(text.data());
    const std::size_t n = text.size();
    if (SkipAscii(p, 0, n) == n) return kCodePageShiftJis;

    const Reading sjis = ReadAs(charsets::kShiftJis, false, p, n, extent);
    const Utf8Count utf8 = CountUtf8(p, n, extent);
    const bool halfWidthByChance = utf8.onlyBeyondLatin && sjis.invalid == 0;
    if (utf8.sequences > 0 && utf8.invalid == 0 && !halfWidthByChance) return kCodePageUtf8;
    if (utf8.sequences >= kUtf8FewestWithStrayBytes &&
        utf8.sequences >= kUtf8SequencesPerStrayByte * utf8.invalid && !halfWidthByChance) {
        return kCodePageUtf8;
    }

    const Reading euc = ReadAs(charsets::kEucJp, true, p, n, extent);
    if (euc.multiByte == 0) return kCodePageShiftJis;
    if (euc.invalid == 0 && sjis.invalid > 0) return kCodePageEucJp;
    if (euc.score > sjis.score + kEucMargin) return kCodePageEucJp;
    return kCodePageShiftJis;
}

}  // namespace kowabi::reference
