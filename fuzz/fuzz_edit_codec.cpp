// The code page boundary of the edit: any bytes without NUL come back exactly from
// FromEdit(ToEdit(bytes)), and what the edit shows of ToEdit's text (the marks' glyphs, not
// the carriers of their bytes) holds nothing the window system's edit would change on its way
// in or out (a CR, the separators and frame marks it turns into line breaks, a no-break space
// it reads back as a space, a broken surrogate). FromEdit also takes any text without harm,
// and every position of the text a caret can reach is outside all marks. Every input is tried
// in each document code page: 932 (Shift-JIS), 65001 (UTF-8) and 20932 (EUC-JP), the first
// and last also with character references shown as characters.

#include <cstdint>
#include <string>

#include "fuzz/fuzz_check.h"
#include "platform/codec/edit_codec.h"
#include "platform/codec/edit_units.h"

namespace {

using kowabi::codec::EditCodec;

// A no-break space is kept by the edit as the program reads it, but 932 and EUC-JP have
// none, so one there would be a fault; UTF-8 shows it.
bool ChangedByEdit(const EditCodec& codec, char16_t c) {
    if (c == 0x00A0) return codec.CodePage() != 65001;
    return c == u'\0' || c == u'\r' || c == 0x2028 || c == 0x2029 || c == 0xFDD0 || c == 0xFDD1;
}

bool ValidUtf16(std::u16string_view text) {
    for (size_t i = 0; i < text.size(); ++i) {
        const char16_t c = text[i];
        if (c >= 0xDC00 && c < 0xE000) return false;
        if (c >= 0xD800 && c < 0xDC00) {
            if (i + 1 >= text.size() || text[i + 1] < 0xDC00 || text[i + 1] >= 0xE000) return false;
            ++i;
        }
    }
    return true;
}

void CheckRoundTrip(const EditCodec& codec, const std::string& bytes) {
    const std::u16string text = codec.ToEdit(bytes);
    const std::u16string shown = kowabi::codec::CleanText(codec, text);
    KOWABI_FUZZ_CHECK(ValidUtf16(shown));
    for (char16_t c : shown) KOWABI_FUZZ_CHECK(!ChangedByEdit(codec, c));
    const kowabi::codec::ReadBack back = codec.FromEdit(text);
    KOWABI_FUZZ_CHECK(back.bytes == bytes);
    KOWABI_FUZZ_CHECK(back.replaced == 0);
}

// Walking the text unit by unit, each step ends outside every mark, and the units joined
// again are the text.
void CheckUnits(const EditCodec& codec, std::u16string_view text) {
    for (size_t at = 0; at < text.size();) {
        const size_t next = kowabi::codec::NextUnitEnd(codec, text, at);
        KOWABI_FUZZ_CHECK(next > at && next <= text.size());
        KOWABI_FUZZ_CHECK(kowabi::codec::MarkAround(codec, text, next).empty());
        at = next;
    }
}

std::string WithoutNul(std::string s) {
    std::erase(s, '\0');
    return s;
}

void CheckPage(const EditCodec& codec, const uint8_t* data, size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    CheckRoundTrip(codec, WithoutNul(bytes));
    CheckUnits(codec, codec.ToEdit(WithoutNul(bytes)));

    // The same data as text typed or pasted into the edit: what it reads back as must then
    // survive the trip itself.
    const std::u16string typed(reinterpret_cast<const char16_t*>(bytes.data()), size / 2);
    CheckRoundTrip(codec, WithoutNul(codec.FromEdit(typed).bytes));
    CheckUnits(codec, typed);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const EditCodec codecs[] = {EditCodec(932), EditCodec(65001), EditCodec(20932),
                                       EditCodec(932, true), EditCodec(20932, true)};
    for (const EditCodec& codec : codecs) CheckPage(codec, data, size);
    return 0;
}
