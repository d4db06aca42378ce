/*
 * Searches by turning needle and document into lists of folded characters and comparing those,
 * while each character keeps the byte range it came from. A match is therefore reported in
 * positions of the original bytes, whatever was decoded, folded or joined on the way. Both sides
 * go through UnitsOf, which keeps them comparable, and the whole document is converted again at
 * each call.
 */
#include "convert/text_find.h"

#include <string>
#include <vector>

#include "charsets/character_references.h"
#include "charsets/multi_byte_table.h"
#include "charsets/utf8_sequence.h"

namespace kowabi {
namespace {

// A character of the document as matching sees it, and the bytes it came from.
struct Unit {
    char32_t c;
    std::size_t start;
    std::size_t end;
};

// Full-width katakana for U+FF61..U+FF9F.
constexpr char16_t kFullKana[] = {
    0x3002, 0x300C, 0x300D, 0x3001, 0x30FB, 0x30F2, 0x30A1, 0x30A3, 0x30A5, 0x30A7, 0x30A9,
    0x30E3, 0x30E5, 0x30E7, 0x30C3, 0x30FC, 0x30A2, 0x30A4, 0x30A6, 0x30A8, 0x30AA, 0x30AB,
    0x30AD, 0x30AF, 0x30B1, 0x30B3, 0x30B5, 0x30B7, 0x30B9, 0x30BB, 0x30BD, 0x30BF, 0x30C1,
    0x30C4, 0x30C6, 0x30C8, 0x30CA, 0x30CB, 0x30CC, 0x30CD, 0x30CE, 0x30CF, 0x30D2, 0x30D5,
    0x30D8, 0x30DB, 0x30DE, 0x30DF, 0x30E0, 0x30E1, 0x30E2, 0x30E4, 0x30E6, 0x30E8, 0x30E9,
    0x30EA, 0x30EB, 0x30EC, 0x30ED, 0x30EF, 0x30F3, 0x309B, 0x309C};

// One width and case for all: the form a character is compared in.
char32_t Folded(char32_t c) {
    // Width goes before case, so that the next line sees ASCII: 0xFF21 becomes 0x41 here and then
    // 0x61.
    if (c >= 0xFF01 && c <= 0xFF5E) c -= 0xFF01 - 0x21;
    if (c >= 'A' && c <= 'Z') return c - 'A' + 'a';
    if (c >= 0xFF61 && c <= 0xFF9F) return kFullKana[c - 0xFF61];
    return c;
}

// The kana a voiced (U+309B) or semi-voiced (U+309C) sound mark after `kana` makes, or 0.
char32_t Voiced(char32_t kana, char32_t mark) {
    // Up to 0x30C1 the plain kana have odd codes; the small kana at 0x30C3 shifts the order, so
    // the three that follow are even.
    const bool ka = kana >= 0x30AB && kana <= 0x30C8 && kana != 0x30C3 && (kana & 1) == 1;
    const bool ta = kana >= 0x30C4 && kana <= 0x30C8 && (kana & 1) == 0;
    // Here the codes go in threes: 0x30CF becomes 0x30D0 with the voiced mark and 0x30D1 with the
    // semi-voiced one.
    const bool ha = kana >= 0x30CF && kana <= 0x30DB && (kana - 0x30CF) % 3 == 0;
    if (mark == 0x309B) {
        if (kana == 0x30A6) return 0x30F4;
        if ((kana <= 0x30C1 && ka) || ta || ha) return kana + 1;
    }
    if (mark == 0x309C && ha) return kana + 2;
    return 0;
}

// The character at p and its length; an undecodable byte is a unit of its own that matches
// nothing typed.
std::size_t CharAt(const charsets::MultiByteTable* page, const unsigned char* p,
                   const unsigned char* end, char32_t* c) {
    if (page == nullptr) {
        const int n = *p < 0x80 ? 1 : charset::Utf8Sequence(p, static_cast<std::size_t>(end - p));
        if (n == 1) {
            *c = *p;
            return 1;
        }
        // Only one byte is taken, so decoding starts afresh at the next and a whole character
        // after a broken sequence is still found.
        if (n <= 0) {
            *c = 0xFFFFFFFF;
            return 1;
        }
        // The lead byte gives its low 7 - n bits, each later byte six: E3 82 AB goes 0x3, 0xC2,
        // 0x30AB.
        char32_t v = *p & (0x7F >> n);
        for (int i = 1; i < n; ++i) v = v << 6 | (p[i] & 0x3F);
        *c = v;
        return static_cast<std::size_t>(n);
    }
    if (const std::size_t n = charsets::Decode(*page, p, end, c)) return n;
    *c = 0xFFFFFFFF;
    return 1;
}

// The text as folded units; a half-width kana and the sound mark after it are one unit.
std::vector<Unit> UnitsOf(std::string_view text, int codePage, bool references) {
    const charsets::MultiByteTable* page = charsets::ForCodePage(codePage);
    const auto* begin = reinterpret_cast<const unsigned char*>(text.data());
    const auto* end = begin + text.size();
    std::vector<Unit> units;
    std::u32string shown;
    for (const unsigned char* p = begin; p < end;) {
        const std::size_t at = static_cast<std::size_t>(p - begin);
        if (references && page != nullptr && *p == '&') {
            shown.clear();
            if (const std::size_t n = charsets::ReferenceRun(*page, p, end, &shown)) {
                // Each character of the run gets the byte range of the whole run, so a match on
                // one of them covers all the references in it.
                for (char32_t c : shown) units.push_back({Folded(c), at, at + n});
                p += n;
                continue;
            }
        }
        char32_t c = 0;
        const std::size_t n = CharAt(page, p, end, &c);
        const char32_t folded = Folded(c);
        if (!units.empty() && (folded == 0x309B || folded == 0x309C) && units.back().end == at) {
            if (const char32_t voiced = Voiced(units.back().c, folded)) {
                // The unit before is changed in place and stretched over the mark: 0x30AB and
                // 0xFF9E end up as one 0x30AC, equal to the kana written as one character.
                units.back().c = voiced;
                units.back().end = at + n;
                p += n;
                continue;
            }
        }
        units.push_back({folded, at, at + n});
        p += n;
    }
    return units;
}

bool MatchesAt(const std::vector<Unit>& units, std::size_t i, const std::vector<Unit>& needle) {
    // Needs i <= units.size(), as the difference is unsigned.
    if (units.size() - i < needle.size()) return false;
    for (std::size_t k = 0; k < needle.size(); ++k) {
        if (units[i + k].c != needle[k].c) return false;
    }
    return true;
}

}  // namespace

std::optional<FoundText> FindText(std::string_view text, int codePage, std::string_view needle,
                                  std::size_t from, bool forward) {
    // References are not read in the needle: a typed "&#12459;" is looked for as those characters.
    const std::vector<Unit> wanted = UnitsOf(needle, 65001, false);
    if (wanted.empty()) return std::nullopt;
    const std::vector<Unit> units = UnitsOf(text, codePage, true);
    // Keeps the unsigned subtraction below from wrapping.
    if (units.size() < wanted.size()) return std::nullopt;
    const std::size_t last = units.size() - wanted.size();
    if (forward) {
        for (std::size_t i = 0; i <= last; ++i) {
            if (units[i].start >= from && MatchesAt(units, i, wanted))
                return FoundText{units[i].start, units[i + wanted.size() - 1].end};
        }
        return std::nullopt;
    }
    // The test comes before the decrement, so the body runs from last down to 0 with an unsigned
    // i.
    for (std::size_t i = last + 1; i-- > 0;) {
        const std::size_t end = units[i + wanted.size() - 1].end;
        if (end <= from && MatchesAt(units, i, wanted)) return FoundText{units[i].start, end};
    }
    return std::nullopt;
}

}  // namespace kowabi
