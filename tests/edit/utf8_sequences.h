// UTF-8 text that must show and copy as itself beside marks: emoji and variation sequences
// whose pieces (selectors, joiners, tags) an edit might take for its own.
#pragma once

namespace kowabi::testing {

struct Utf8Sequence {
    const char* name;
    const char* text;  // UTF-8: the bytes of the document and what other programs get
};

inline constexpr Utf8Sequence kUtf8Sequences[] = {
    {"heart with VS16", "ハート\u2764\uFE0F"},
    {"ideographic variation sequence", "\u845B\U000E0100城"},
    {"ZWJ family", "\U0001F468\u200D\U0001F469\u200D\U0001F467"},
    {"flag of tags", "\U0001F3F4\U000E0067\U000E0062\U000E0073\U000E0063\U000E0074\U000E007F"},
    {"keycap", "1\uFE0F\u20E3"},
    {"skin tone", "\U0001F44D\U0001F3FD"},
    {"object replacement character", "a\uFFFCb"},
    {"text selector", "\u2764\uFE0E"},
};

// What a lead byte cut short and a lone CR show as; put after each sequence, they stand
// beside it as marks.
inline constexpr const char* kMarksAfter = "\x81\r";
inline constexpr const char* kMarksAfterShown = "〖81〗⇦";

}  // namespace kowabi::testing
