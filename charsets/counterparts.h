// Characters that input methods, other systems' converters and older pages write where the
// jis0208 index has another character for the same glyph. The encoders write each as that
// one (so it reads back as the page's own character); a browser's encoder has no bytes for
// them, so a browser sends them as character references.
#pragma once

namespace kowabi::charsets {

struct Counterpart {
    char32_t typed;
    char32_t page;
};

inline constexpr Counterpart kCounterparts[] = {
    {0x301C, 0xFF5E},  // WAVE DASH: FULLWIDTH TILDE
    {0x2016, 0x2225},  // DOUBLE VERTICAL LINE: PARALLEL TO
    {0x2014, 0x2015},  // EM DASH: HORIZONTAL BAR
    {0x00A2, 0xFFE0},  // CENT SIGN: FULLWIDTH CENT SIGN
    {0x00A3, 0xFFE1},  // POUND SIGN: FULLWIDTH POUND SIGN
    {0x00AC, 0xFFE2},  // NOT SIGN: FULLWIDTH NOT SIGN
    {0x00A6, 0xFFE4},  // BROKEN BAR: FULLWIDTH BROKEN BAR
};

inline constexpr bool IsCounterpart(char32_t c) {
    for (const Counterpart& counterpart : kCounterparts) {
        if (counterpart.typed == c) return true;
    }
    return false;
}

}  // namespace kowabi::charsets
