#include "platform/codec/edit_units.h"

#include <algorithm>

#include "charsets/character_references.h"
#include "platform/codec/edit_marks.h"

namespace kowabi::codec {
namespace {

bool IsHigh(char16_t c) {
    return c >= 0xD800 && c < 0xDC00;
}
bool IsLow(char16_t c) {
    return c >= 0xDC00 && c < 0xE000;
}

bool IsVariationSelector(char32_t c) {
    return (c >= 0xFE00 && c <= 0xFE0F) || (c >= 0xE0100 && c <= 0xE01EF);
}

// The variation selector that starts at text[i], if any, and its length: it picks the glyph
// of the character before it and goes with it.
size_t SelectorLength(std::u16string_view text, size_t i) {
    if (i >= text.size()) return 0;
    if (IsVariationSelector(text[i])) return 1;
    if (IsHigh(text[i]) && i + 1 < text.size() && IsLow(text[i + 1])) {
        const char32_t c = 0x10000 + ((char32_t(text[i]) - 0xD800) << 10) + (text[i + 1] - 0xDC00);
        if (IsVariationSelector(c)) return 2;
    }
    return 0;
}

// A carrier of a mark's byte: a low surrogate no high one comes before.
bool IsCarrier(std::u16string_view text, size_t j) {
    return marks::CarrierByte(text[j]) >= 0 && (j == 0 || !IsHigh(text[j - 1]));
}

size_t CodePointEnd(std::u16string_view text, size_t i) {
    return i + (IsHigh(text[i]) && i + 1 < text.size() && IsLow(text[i + 1]) ? 2 : 1);
}

size_t CodePointStart(std::u16string_view text, size_t i) {
    return i - (i >= 2 && IsLow(text[i - 1]) && IsHigh(text[i - 2]) ? 2 : 1);
}

// Every mark has carriers: a glyph of one or four units and then its carriers, or (a run of
// references) its carriers and then what they show, at most kMostShown units. So a mark
// around or before a position starts one or four units before a run of carriers that ends
// at or after it, or at the first carrier of a run of references that ends at most
// kMostShown units before it. Calls f(start, length) for each mark that may touch
// `position` (`reach`: how far before it a mark may end), until f returns true.
constexpr size_t kMostShown = 2 * charsets::kMostReferences;

template <typename F>
void MarksNear(const EditCodec& codec, std::u16string_view text, size_t position, size_t reach,
               F f) {
    const size_t low = position > kMostShown + reach ? position - kMostShown - reach : 0;
    const size_t high = std::min(text.size(), position + 5);
    for (size_t j = low; j < high; ++j) {
        if (!IsCarrier(text, j)) continue;
        size_t first = j;
        while (first > 0 && j - first < charsets::kMostReferenceBytes && IsCarrier(text, first - 1))
            --first;
        size_t end = j + 1;  // past the run's last carrier
        while (end < text.size() && IsCarrier(text, end)) ++end;
        j = end - 1;
        auto tried = [&](size_t start) {
            const size_t length = codec.MarkLength(text, start);
            return length > 0 && f(start, length);
        };
        if (codec.References() && marks::CarrierByte(text[first]) == '&' && tried(first)) return;
        if (end + reach < position) continue;  // a glyph-first mark ends with its carriers
        if (first >= 1 && tried(first - 1)) return;
        if (first >= 4 && tried(first - 4)) return;
    }
}

// The mark that ends exactly at `position`, if one does.
Span MarkEndingAt(const EditCodec& codec, std::u16string_view text, size_t position) {
    Span found{position, position};
    MarksNear(codec, text, position, 0, [&](size_t s, size_t n) {
        if (s + n != position) return false;
        found = {s, position};
        return true;
    });
    return found;
}

}  // namespace

Span MarkAround(const EditCodec& codec, std::u16string_view text, size_t position) {
    position = std::min(position, text.size());
    Span found{position, position};
    MarksNear(codec, text, position, 0, [&](size_t s, size_t n) {
        if (s >= position || s + n <= position) return false;
        found = {s, s + n};
        return true;
    });
    return found;
}

size_t SnapCaret(Span mark, size_t from, size_t to) {
    if (mark.empty()) return to;
    if (from <= mark.start) return mark.end;
    if (from >= mark.end) return mark.start;
    return to - mark.start <= mark.end - to ? mark.start : mark.end;
}

size_t SnapCaret(const EditCodec& codec, std::u16string_view text, size_t from, size_t to) {
    return SnapCaret(MarkAround(codec, text, to), from, to);
}

size_t SnapAnchor(Span mark, size_t anchor, size_t caret) {
    if (mark.empty()) return anchor;
    return caret >= anchor ? mark.start : mark.end;
}

size_t NextUnitEnd(const EditCodec& codec, std::u16string_view text, size_t position) {
    if (position >= text.size()) return text.size();
    if (const size_t length = codec.MarkLength(text, position)) return position + length;
    size_t end = CodePointEnd(text, position);
    while (const size_t length = SelectorLength(text, end)) end += length;
    return end;
}

size_t PreviousUnitStart(const EditCodec& codec, std::u16string_view text, size_t position) {
    position = std::min(position, text.size());
    if (position == 0) return 0;
    if (const Span mark = MarkEndingAt(codec, text, position); !mark.empty()) return mark.start;
    size_t start = CodePointStart(text, position);
    // Selectors belong to the character before them.
    while (start > 0 && SelectorLength(text, start) > 0) start = CodePointStart(text, start);
    return start;
}

size_t BackspaceStart(const EditCodec& codec, std::u16string_view text, size_t position) {
    position = std::min(position, text.size());
    if (position == 0) return 0;
    if (const Span mark = MarkEndingAt(codec, text, position); !mark.empty()) return mark.start;
    return CodePointStart(text, position);
}

std::u16string CleanText(const EditCodec& codec, std::u16string_view text) {
    std::u16string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        if (const size_t length = codec.MarkLength(text, i)) {
            for (size_t j = i; j < i + length; ++j) {
                if (!IsCarrier(text, j)) out += text[j];
            }
            i += length;
            continue;
        }
        out += text[i++];
    }
    return out;
}

}  // namespace kowabi::codec
