#include "platform/codec/utf8_rules.h"

namespace kowabi::codec {
namespace {

// Characters that cannot stand in the edit as themselves: the line and paragraph separators
// are line breaks to the edit, and Qt's document takes noncharacters (its frame marks among
// them) as its own. Their bytes show as marks.
bool Showable(char32_t c) {
    if (c == 0x2028 || c == 0x2029) return false;
    if (c >= 0xFDD0 && c <= 0xFDEF) return false;
    return (c & 0xFFFE) != 0xFFFE;
}

bool Continuation(unsigned char b) {
    return (b & 0xC0) == 0x80;
}

class Utf8 final : public CodePageRules {
  public:
    size_t Decode(const unsigned char* p, const unsigned char* end, char32_t* c) const override {
        const unsigned char b = p[0];
        if (b < 0x80) {
            *c = b;
            return 1;
        }
        size_t length = 0;
        char32_t value = 0;
        unsigned char low = 0x80;   // the bounds of the second byte: no overlong forms,
        unsigned char high = 0xBF;  // no surrogates, nothing past U+10FFFF
        if (b >= 0xC2 && b <= 0xDF) {
            length = 2;
            value = b & 0x1F;
        } else if (b >= 0xE0 && b <= 0xEF) {
            length = 3;
            value = b & 0x0F;
            if (b == 0xE0) low = 0xA0;
            if (b == 0xED) high = 0x9F;
        } else if (b >= 0xF0 && b <= 0xF4) {
            length = 4;
            value = b & 0x07;
            if (b == 0xF0) low = 0x90;
            if (b == 0xF4) high = 0x8F;
        } else {
            return 0;
        }
        if (static_cast<size_t>(end - p) < length || p[1] < low || p[1] > high) return 0;
        for (size_t i = 1; i < length; ++i) {
            if (!Continuation(p[i])) return 0;
            value = value << 6 | (p[i] & 0x3F);
        }
        if (!Showable(value)) return 0;
        *c = value;
        return length;
    }

    Encoded Encode(char32_t c) const override {
        Encoded out;
        if (c >= 0xD800 && c <= 0xDFFF) return out;
        if (c < 0x80) {
            out.bytes[out.size++] = static_cast<unsigned char>(c);
        } else if (c < 0x800) {
            out.bytes[out.size++] = static_cast<unsigned char>(0xC0 | c >> 6);
            out.bytes[out.size++] = static_cast<unsigned char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            out.bytes[out.size++] = static_cast<unsigned char>(0xE0 | c >> 12);
            out.bytes[out.size++] = static_cast<unsigned char>(0x80 | (c >> 6 & 0x3F));
            out.bytes[out.size++] = static_cast<unsigned char>(0x80 | (c & 0x3F));
        } else if (c < 0x110000) {
            out.bytes[out.size++] = static_cast<unsigned char>(0xF0 | c >> 18);
            out.bytes[out.size++] = static_cast<unsigned char>(0x80 | (c >> 12 & 0x3F));
            out.bytes[out.size++] = static_cast<unsigned char>(0x80 | (c >> 6 & 0x3F));
            out.bytes[out.size++] = static_cast<unsigned char>(0x80 | (c & 0x3F));
        }
        return out;
    }

    // Every well-formed sequence is written back as itself: only single bytes are marks.
    size_t MarkedBytes() const override { return 1; }
};

}  // namespace

const CodePageRules& Utf8Rules() {
    static const Utf8 rules;
    return rules;
}

}  // namespace kowabi::codec
