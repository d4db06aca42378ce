#include "platform/codec/edit_codec.h"

#include <algorithm>

#include "charsets/character_references.h"
#include "charsets/multi_byte_table.h"
#include "platform/codec/code_page_rules.h"
#include "platform/codec/edit_marks.h"

namespace kowabi::codec {
namespace {

using Byte = unsigned char;

// Appends the text of the piece of the document that starts at p and returns its length:
// CR LF, a character, or one byte shown as a mark. A character that the code page writes
// back as other bytes carries its own. A lead byte that starts no character is a mark
// alone; the next byte starts the next piece.
size_t AppendPiece(const CodePageRules& page, const charsets::MultiByteTable* references,
                   const Byte* p, const Byte* end, std::u16string& out) {
    const Byte b = p[0];
    if (references != nullptr && b == '&') {
        std::u32string shown;
        if (const size_t length = charsets::ReferenceRun(*references, p, end, &shown)) {
            marks::AppendReferences(out, shown, p, length);
            return length;
        }
    }
    if (b == '\r' && end - p > 1 && p[1] == '\n') {
        out += u'\n';
        return 2;
    }
    if (b == '\r' || b == '\n') {
        marks::AppendLoneBreak(out, b);
        return 1;
    }
    char32_t c = 0;
    const size_t length = page.Decode(p, end, &c);
    if (length == 0) {
        marks::AppendHex(out, b);
        return 1;
    }
    const Encoded written = page.Encode(c);
    if (written.size == length && std::equal(p, p + length, written.bytes)) {
        marks::AppendCodePoint(out, c);
    } else {
        marks::AppendWithBytes(out, c, p, length);
    }
    return length;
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

bool IsHigh(char16_t c) {
    return c >= 0xD800 && c < 0xDC00;
}

bool IsLineBreak(char32_t c) {
    return c == U'\n' || c == U'\r' || c == 0x2028 || c == 0x2029;
}

}  // namespace

EditCodec::EditCodec(int codePage, bool references)
    : codePage_(codePage),
      // UTF-8 holds every character: a browser makes no references for it.
      references_(references && charsets::ForCodePage(codePage) != nullptr),
      page_(&CodePageRules::For(codePage)) {}

std::u16string EditCodec::ToEdit(std::string_view bytes) const {
    std::u16string text;
    text.reserve(bytes.size());
    const Byte* p = reinterpret_cast<const Byte*>(bytes.data());
    const Byte* end = p + bytes.size();
    while (p < end) p += AppendPiece(*page_, ReferenceTable(), p, end, text);
    return text;
}

size_t EditCodec::MarkLength(std::u16string_view text, size_t i, std::string* out) const {
    if (references_ && marks::CarrierByte(text[i]) == '&') return ReferenceLength(text, i, out);
    // Every other mark is one BMP glyph, or the four of 〖81〗, then one carrier for each
    // byte it carries.
    const size_t glyphs = text[i] == marks::kHexOpen ? 4 : 1;
    Byte bytes[4];
    size_t carriers = 0;
    for (size_t at = i + glyphs; carriers < page_->MarkedBytes() && at < text.size(); ++at) {
        const int b = marks::CarrierByte(text[at]);
        if (b < 0) break;
        bytes[carriers++] = static_cast<Byte>(b);
    }
    // Only what AppendPiece writes for the bytes the carriers hold is a mark: a mark the
    // user has edited no longer matches and reads back as what it shows.
    for (; carriers > 0; --carriers) {
        std::u16string expected;
        if (AppendPiece(*page_, nullptr, bytes, bytes + carriers, expected) != carriers) continue;
        if (text.substr(i, expected.size()) == expected) {
            if (out != nullptr) out->append(reinterpret_cast<const char*>(bytes), carriers);
            return expected.size();
        }
    }
    return 0;
}

size_t EditCodec::ReferenceLength(std::u16string_view text, size_t i, std::string* out) const {
    // The carriers of the references' bytes come first, then what they show.
    Byte bytes[charsets::kMostReferenceBytes];
    size_t carriers = 0;
    for (size_t at = i; carriers < charsets::kMostReferenceBytes && at < text.size(); ++at) {
        const int b = marks::CarrierByte(text[at]);
        if (b < 0) break;
        bytes[carriers++] = static_cast<Byte>(b);
    }
    std::u16string expected;
    const size_t length = AppendPiece(*page_, ReferenceTable(), bytes, bytes + carriers, expected);
    if (length != carriers || text.substr(i, expected.size()) != expected) return 0;
    if (out != nullptr) out->append(reinterpret_cast<const char*>(bytes), carriers);
    return expected.size();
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
        // A carrier left of a mark no edit kept whole has no bytes of its own.
        if (marks::CarrierByte(text[i]) >= 0 && (i == 0 || !IsHigh(text[i - 1]))) {
            ++i;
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
        const Encoded bytes = page_->Encode(c);
        if (bytes.size == 0) {
            back.unheld.push_back({out.size(), c});
            out += '?';
            ++back.replaced;
            continue;
        }
        out.append(reinterpret_cast<const char*>(bytes.bytes), bytes.size);
    }
    return back;
}

size_t EditCodec::EditPosition(std::string_view bytes, size_t bytePosition) const {
    const Byte* begin = reinterpret_cast<const Byte*>(bytes.data());
    const Byte* end = begin + bytes.size();
    std::u16string text;
    for (const Byte* p = begin; p < end;) {
        const size_t shown = text.size();
        const size_t length = AppendPiece(*page_, ReferenceTable(), p, end, text);
        if (static_cast<size_t>(p - begin) + length > bytePosition) return shown;
        p += length;
    }
    return text.size();
}

}  // namespace kowabi::codec

namespace kowabi::codec {

const charsets::MultiByteTable* EditCodec::ReferenceTable() const {
    return references_ ? charsets::ForCodePage(codePage_) : nullptr;
}

}  // namespace kowabi::codec
