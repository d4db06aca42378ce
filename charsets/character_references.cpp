/*
 * Finds how many decimal character references in a row form one shown unit. ReferenceRun drives
 * the rest: DecimalReference parses one reference, BrowserReference decides whether a browser
 * would have written it for the page, and the joining rules decide whether it continues the unit.
 * Nothing is kept between calls, and a length of 0 means that no unit starts there.
 */
#include "charsets/character_references.h"

#include "charsets/counterparts.h"
#include "charsets/multi_byte_table.h"

namespace kowabi::charsets {
namespace {

bool IsDigit(unsigned char b) {
    return b >= '0' && b <= '9';
}

// Characters that only change the one before them: a run cannot start with one.
bool IsModifierOnly(char32_t c) {
    return c == 0x200D || c == 0x20E3 || (c >= 0xFE00 && c <= 0xFE0F) ||
           (c >= 0xE0100 && c <= 0xE01EF) || (c >= 0xE0020 && c <= 0xE007F);
}

bool IsRegionalIndicator(char32_t c) {
    return c >= 0x1F1E6 && c <= 0x1F1FF;
}

// Whether `next` belongs to the sequence that ends in `previous`.
bool Joins(char32_t previous, char32_t next, int regionals) {
    if (next == 0x200D || previous == 0x200D) return true;  // ZWJ
    if ((next >= 0xFE00 && next <= 0xFE0F) || (next >= 0xE0100 && next <= 0xE01EF))
        return true;                                      // selectors
    if (next >= 0x1F3FB && next <= 0x1F3FF) return true;  // skin tones
    if (next >= 0xE0020 && next <= 0xE007F) return true;  // tags
    if (next == 0x20E3) return true;                      // keycap
    // A flag is a pair of indicators: after one, regionals is 1 and the next joins; after two it
    // is 2, so a third starts a new unit.
    return IsRegionalIndicator(previous) && IsRegionalIndicator(next) && regionals % 2 == 1;
}

}  // namespace

size_t DecimalReference(const unsigned char* p, const unsigned char* end, char32_t* c) {
    if (end - p < 4 || p[0] != '&' || p[1] != '#') return 0;
    char32_t value = 0;
    size_t i = 2;
    for (; p + i < end && IsDigit(p[i]); ++i) {
        // Stops at an eighth digit, so value is at most 9999999 and cannot overflow;
        // BrowserReference refuses what lies above 0x10FFFF.
        if (i - 2 == 7) return 0;  // too many digits
        value = value * 10 + (p[i] - '0');
    }
    if (i == 2 || p + i >= end || p[i] != ';') return 0;
    *c = value;
    // Counts the semicolon too: "&#65;" gives 65 and the length 5.
    return i + 1;
}

bool BrowserReference(const MultiByteTable& page, char32_t c) {
    if (c < 0x20 || (c >= 0x7F && c <= 0x9F) || c > 0x10FFFF) return false;
    if (c >= 0xD800 && c <= 0xDFFF) return false;
    // Line breaks to the edit, and the noncharacters the edit keeps for itself.
    if (c == 0x2028 || c == 0x2029 || (c >= 0xFDD0 && c <= 0xFDEF) || (c & 0xFFFE) == 0xFFFE)
        return false;
    // Counterparts are asked for separately because Encode does find bytes for them: 0x301C is
    // written as 0xFF5E, yet a browser sends "&#12316;".
    return Encode(page, c) == MultiByteTable::kNoBytes || IsCounterpart(c);
}

size_t ReferenceRun(const MultiByteTable& page, const unsigned char* p, const unsigned char* end,
                    std::u32string* shown) {
    size_t length = 0;
    size_t count = 0;
    int regionals = 0;
    char32_t previous = 0;
    while (count < kMostReferences) {
        char32_t c = 0;
        const size_t n = DecimalReference(p + length, end, &c);
        // The byte limit is tested before the reference is added, so a reference that would pass
        // it is left whole for the next unit.
        if (n == 0 || !BrowserReference(page, c) || length + n > kMostReferenceBytes) break;
        if (count == 0 ? IsModifierOnly(c) : !Joins(previous, c, regionals)) break;
        regionals = IsRegionalIndicator(c) ? regionals + 1 : 0;
        shown->push_back(c);
        previous = c;
        length += n;
        ++count;
    }
    return length;
}

}  // namespace kowabi::charsets
