/*
 * Writes the marks that carry document bytes inside the edit's text, appending each to the
 * caller's string. EditCodec::MarkLength recognises a mark by building it again and comparing, so
 * a change of layout here changes what reads back as bytes.
 */
#include "platform/codec/edit_marks.h"

namespace kowabi::codec::marks {
namespace {

constexpr char16_t kFirstCarrier = 0xDC00;

char16_t HexDigit(int v) {
    return static_cast<char16_t>(v < 10 ? u'0' + v : u'A' + (v - 10));
}

}  // namespace

char16_t Carrier(unsigned char byte) {
    return static_cast<char16_t>(kFirstCarrier + byte);
}

int CarrierByte(char16_t unit) {
    // The low half of a real pair can fall in this range too: U+10000 ends in DC00 and gives 0, so
    // only the unit before it can tell the two apart.
    return unit >= kFirstCarrier && unit < kFirstCarrier + 256 ? unit - kFirstCarrier : -1;
}

void AppendCodePoint(std::u16string& out, char32_t c) {
    if (c < 0x10000) {
        out += static_cast<char16_t>(c);
        return;
    }
    // U+1F600 leaves 0xF600: its top bits, 0x3D, give D83D and its low ten, 0x200, give DE00.
    c -= 0x10000;
    out += static_cast<char16_t>(0xD800 + (c >> 10));
    out += static_cast<char16_t>(0xDC00 + (c & 0x3FF));
}

void AppendLoneBreak(std::u16string& out, unsigned char byte) {
    AppendCodePoint(out, byte == '\r' ? kLoneCr : kLoneLf);
    out += Carrier(byte);
}

void AppendHex(std::u16string& out, unsigned char byte) {
    // MarkLength skips exactly four units from this glyph to reach the carrier, so the digits are
    // always two.
    AppendCodePoint(out, kHexOpen);
    out += HexDigit(byte >> 4);
    out += HexDigit(byte & 0xF);
    AppendCodePoint(out, kHexClose);
    out += Carrier(byte);
}

void AppendWithBytes(std::u16string& out, char32_t shown, const unsigned char* bytes,
                     size_t count) {
    AppendCodePoint(out, shown);
    for (size_t i = 0; i < count; ++i) out += Carrier(bytes[i]);
}

void AppendReferences(std::u16string& out, const std::u32string& shown, const unsigned char* bytes,
                      size_t count) {
    // ReferenceLength collects carriers from the mark's first unit on, so they must come before
    // the characters shown.
    for (size_t i = 0; i < count; ++i) out += Carrier(bytes[i]);
    for (const char32_t c : shown) AppendCodePoint(out, c);
}

}  // namespace kowabi::codec::marks
