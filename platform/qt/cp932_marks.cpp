/*
 * Builds the sequences that show raw bytes as text: something visible, then a variation selector
 * carrying each byte. Selector and SelectorByte are inverses, so the bytes can be read back
 * whatever glyph stands before them.
 */
#include "platform/qt/cp932_marks.h"

namespace kowabi::qt::marks {
namespace {

// VS1..VS16, then VS17..VS256 in the supplementary block: 256 selectors in all.
constexpr char32_t kFirstSelectors = 0xFE00;
constexpr char32_t kMoreSelectors = 0xE0100;
constexpr int kFirstCount = 16;

char32_t HexDigit(int v) {
    return v < 10 ? U'0' + v : U'A' + (v - 10);
}

}  // namespace

// Byte 0x0F gives 0xFE0F; byte 0x10 starts the second block at 0xE0100.
char32_t Selector(unsigned char byte) {
    return byte < kFirstCount ? kFirstSelectors + byte : kMoreSelectors + (byte - kFirstCount);
}

int SelectorByte(char32_t c) {
    if (c >= kFirstSelectors && c < kFirstSelectors + kFirstCount)
        return static_cast<int>(c - kFirstSelectors);
    if (c >= kMoreSelectors && c < kMoreSelectors + (256 - kFirstCount))
        return static_cast<int>(c - kMoreSelectors) + kFirstCount;
    // Outside 0..255, so it cannot be mistaken for a byte.
    return -1;
}

void AppendLoneBreak(std::u32string& out, unsigned char byte) {
    out += byte == '\r' ? kLoneCr : kLoneLf;
    out += Selector(byte);
}

void AppendHex(std::u32string& out, unsigned char byte) {
    out += kHexOpen;
    out += HexDigit(byte >> 4);
    out += HexDigit(byte & 0xF);
    out += kHexClose;
    out += Selector(byte);
}

void AppendWithBytes(std::u32string& out, char16_t shown, CharBytes bytes) {
    out += shown;
    // The pair 0x82A0 gets two selectors, lead first; a single byte gets one.
    if (bytes > 0xFF) out += Selector(static_cast<unsigned char>(bytes >> 8));
    out += Selector(static_cast<unsigned char>(bytes));
}

}  // namespace kowabi::qt::marks
