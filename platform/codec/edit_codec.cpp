#include "platform/codec/edit_codec.h"

#include "platform/codec/code_page_table.h"
#include "platform/codec/edit_marks.h"

namespace kowabi::codec {
namespace {

using Byte = unsigned char;

// A character decoded from bytes that the code page writes back differently carries them.
void AppendChar(const CodePageTable& table, char16_t c, CharBytes bytes, std::u16string& out) {
    if (table.Encode(c) == bytes) {
        out += c;
    } else {
        marks::AppendWithBytes(out, c, bytes);
    }
}

// Appends the text of the piece of the document that starts at p and returns its length:
// CR LF, a character of one or two bytes, or one byte shown as a mark. A lead byte whose
// pair is no character is a mark alone; the next byte starts the next piece.
size_t AppendPiece(const CodePageTable& table, const Byte* p, const Byte* end,
                   std::u16string& out) {
    const Byte b = p[0];
    const bool more = end - p > 1;
    if (b == '\r' && more && p[1] == '\n') {
        out += u'\n';
        return 2;
    }
    if (b == '\r' || b == '\n') {
        marks::AppendLoneBreak(out, b);
        return 1;
    }
    if (more) {
        const char16_t c = table.Pair(b, p[1]);
        if (c != CodePageTable::kNoChar) {
            AppendChar(table, c, static_cast<CharBytes>(b << 8 | p[1]), out);
            return 2;
        }
    }
    const char16_t c = table.Single(b);
    if (c == CodePageTable::kNoChar) {
        marks::AppendHex(out, b);
    } else {
        AppendChar(table, c, b, out);
    }
    return 1;
}

// The code point at text[i] and its length; a lone surrogate reads as U+FFFD.
char32_t CodePointAt(std::u16string_view text, size_t i, size_t* length) {
    const char16_t c = text[i];
    *length = 1;
    if (c >= 0xD800 && c < 0xDC00 && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
        text[i + 1] < 0xE000) {
        *length = 2;
        return 0x10000 + ((char32_t(c) - 0xD800) << 10) + (text[i + 1] - 0xDC00);
    }
    if (c >= 0xD800 && c < 0xE000) return 0xFFFD;
    return c;
}

bool IsLineBreak(char32_t c) {
    return c == U'\n' || c == U'\r' || c == 0x2028 || c == 0x2029;
}

}  // namespace

EditCodec::EditCodec(int codePage) : codePage_(codePage), table_(&CodePageTable::For(codePage)) {}

std::u16string EditCodec::ToEdit(std::string_view bytes) const {
    std::u16string text;
    text.reserve(bytes.size());
    const Byte* p = reinterpret_cast<const Byte*>(bytes.data());
    const Byte* end = p + bytes.size();
    while (p < end) p += AppendPiece(*table_, p, end, text);
    return text;
}

size_t EditCodec::MarkLength(std::u16string_view text, size_t i, std::string* out) const {
    // Every mark is one BMP glyph, or the four of 〖81〗, then one or two selectors.
    const size_t glyphs = text[i] == marks::kHexOpen ? 4 : 1;
    Byte bytes[2];
    size_t selectors = 0;
    size_t at = i + glyphs;
    while (selectors < 2 && at < text.size()) {
        size_t length = 0;
        const int b = marks::SelectorByte(CodePointAt(text, at, &length));
        if (b < 0) break;
        bytes[selectors++] = static_cast<Byte>(b);
        at += length;
    }
    // Only what AppendPiece writes for the bytes the selectors carry is a mark: a mark the
    // user has edited no longer matches and reads back as what it shows.
    for (; selectors > 0; --selectors) {
        std::u16string expected;
        if (AppendPiece(*table_, bytes, bytes + selectors, expected) != selectors) continue;
        if (text.substr(i, expected.size()) == expected) {
            if (out != nullptr) out->append(reinterpret_cast<const char*>(bytes), selectors);
            return expected.size();
        }
    }
    return 0;
}

ReadBack EditCodec::FromEdit(std::u16string_view text) const {
    ReadBack back;
    std::string& out = back.bytes;
    out.reserve(text.size() * 2);
    for (size_t i = 0; i < text.size();) {
        if (const size_t n = MarkLength(text, i, &out)) {
            i += n;
            continue;
        }
        size_t length = 0;
        const char32_t c = CodePointAt(text, i, &length);
        i += length;
        if (IsLineBreak(c)) {
            // Every break the edit would make of it, CR LF as one.
            if (c == U'\r' && i < text.size() && text[i] == u'\n') ++i;
            out += "\r\n";
            continue;
        }
        // A selector that is no part of a mark only picks a glyph: it has no bytes.
        if (marks::SelectorByte(c) >= 0) continue;
        const CharBytes bytes = table_->Encode(c);
        if (bytes == CodePageTable::kNoBytes) {
            out += '?';
            ++back.replaced;
            continue;
        }
        if (bytes > 0xFF) out += static_cast<char>(bytes >> 8);
        out += static_cast<char>(bytes & 0xFF);
    }
    return back;
}

size_t EditCodec::EditPosition(std::string_view bytes, size_t bytePosition) const {
    const Byte* begin = reinterpret_cast<const Byte*>(bytes.data());
    const Byte* end = begin + bytes.size();
    std::u16string text;
    for (const Byte* p = begin; p < end;) {
        const size_t shown = text.size();
        const size_t length = AppendPiece(*table_, p, end, text);
        if (static_cast<size_t>(p - begin) + length > bytePosition) return shown;
        p += length;
    }
    return text.size();
}

}  // namespace kowabi::codec
