#include "platform/codec/edit_marks.h"

namespace kowabi::codec::marks {
namespace {

// VS1..VS16, then VS17..VS256 in the supplementary block: 256 selectors in all.
constexpr char32_t kFirstSelectors = 0xFE00;
constexpr char32_t kMoreSelectors = 0xE0100;
constexpr int kFirstCount = 16;

char16_t HexDigit(int v) {
    return static_cast<char16_t>(v < 10 ? u'0' + v : u'A' + (v - 10));
}

}  // namespace

char32_t Selector(unsigned char byte) {
    return byte < kFirstCount ? kFirstSelectors + byte : kMoreSelectors + (byte - kFirstCount);
}

int SelectorByte(char32_t c) {
    if (c >= kFirstSelectors && c < kFirstSelectors + kFirstCount)
        return static_cast<int>(c - kFirstSelectors);
    if (c >= kMoreSelectors && c < kMoreSelectors + (256 - kFirstCount))
        return static_cast<int>(c - kMoreSelectors) + kFirstCount;
    return -1;
}

void AppendCodePoint(std::u16string& out, char32_t c) {
    if (c < 0x10000) {
        out += static_cast<char16_t>(c);
        return;
    }
    c -= 0x10000;
    out += static_cast<char16_t>(0xD800 + (c >> 10));
    out += static_cast<char16_t>(0xDC00 + (c & 0x3FF));
}

void AppendLoneBreak(std::u16string& out, unsigned char byte) {
    AppendCodePoint(out, byte == '\r' ? kLoneCr : kLoneLf);
    AppendCodePoint(out, Selector(byte));
}

void AppendHex(std::u16string& out, unsigned char byte) {
    AppendCodePoint(out, kHexOpen);
    out += HexDigit(byte >> 4);
    out += HexDigit(byte & 0xF);
    AppendCodePoint(out, kHexClose);
    AppendCodePoint(out, Selector(byte));
}

void AppendWithBytes(std::u16string& out, char32_t shown, const unsigned char* bytes,
                     size_t count) {
    AppendCodePoint(out, shown);
    for (size_t i = 0; i < count; ++i) AppendCodePoint(out, Selector(bytes[i]));
}

}  // namespace kowabi::codec::marks
