#include "platform/qt/edit_codec.h"

#include "platform/qt/cp932_marks.h"
#include "platform/qt/cp932_table.h"

namespace kowabi::qt {
namespace {

using Byte = unsigned char;

// A character decoded from bytes that the code page writes back differently carries them.
void AppendChar(const CodePageTable& table, char16_t c, CharBytes bytes, std::u32string& out) {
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
                   std::u32string& out) {
    const Byte b = p[0];
    const bool more = end - p > 1;
    if (b == '\r' && more && p[1] == '\n') {
        out += U'\n';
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

// The mark starting at text[i], if it is exactly what AppendPiece writes for the bytes its
// selectors carry: then appends those bytes and returns the mark's length, else 0. Marks
// the user has edited no longer match and read back as what they show.
size_t TakeMark(const CodePageTable& table, std::u32string_view text, size_t i, std::string& out) {
    const size_t glyphs = text[i] == marks::kHexOpen ? 4 : 1;
    Byte bytes[2];
    size_t selectors = 0;
    while (selectors < 2 && i + glyphs + selectors < text.size()) {
        const int b = marks::SelectorByte(text[i + glyphs + selectors]);
        if (b < 0) break;
        bytes[selectors++] = static_cast<Byte>(b);
    }
    for (; selectors > 0; --selectors) {
        std::u32string expected;
        if (AppendPiece(table, bytes, bytes + selectors, expected) != selectors) continue;
        if (text.substr(i, glyphs + selectors) == expected) {
            out.append(reinterpret_cast<const char*>(bytes), selectors);
            return glyphs + selectors;
        }
    }
    return 0;
}

bool IsLineBreak(char32_t c) {
    return c == U'\n' || c == U'\r' || c == 0x2028 || c == 0x2029;
}

void AppendBytes(CharBytes bytes, std::string& out) {
    if (bytes == CodePageTable::kNoBytes) {
        out += '?';
        return;
    }
    if (bytes > 0xFF) out += static_cast<char>(bytes >> 8);
    out += static_cast<char>(bytes & 0xFF);
}

}  // namespace

EditCodec::EditCodec(int codePage) : table_(&CodePageTable::For(codePage)) {}

QString EditCodec::ToEdit(std::string_view bytes) const {
    std::u32string text;
    text.reserve(bytes.size());
    const Byte* p = reinterpret_cast<const Byte*>(bytes.data());
    const Byte* end = p + bytes.size();
    while (p < end) p += AppendPiece(*table_, p, end, text);
    return QString::fromUcs4(text.data(), static_cast<qsizetype>(text.size()));
}

std::string EditCodec::FromEdit(const QString& text) const {
    const QList<uint> ucs4 = text.toUcs4();  // a lone surrogate arrives as U+FFFD
    const std::u32string chars(ucs4.begin(), ucs4.end());
    std::string out;
    out.reserve(chars.size() * 2);
    for (size_t i = 0; i < chars.size();) {
        if (const size_t n = TakeMark(*table_, chars, i, out)) {
            i += n;
            continue;
        }
        const char32_t c = chars[i++];
        if (IsLineBreak(c)) {
            // Every break the edit would make of it, CR LF as one.
            if (c == U'\r' && i < chars.size() && chars[i] == U'\n') ++i;
            out += "\r\n";
        } else if (marks::SelectorByte(c) < 0) {
            // A selector that is no part of a mark only picks a glyph: it has no bytes.
            AppendBytes(table_->Encode(c), out);
        }
    }
    return out;
}

}  // namespace kowabi::qt
