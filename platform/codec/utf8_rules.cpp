#include "platform/codec/utf8_rules.h"

#include "charsets/utf8_sequence.h"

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

class Utf8 final : public CodePageRules {
  public:
    size_t Decode(const unsigned char* p, const unsigned char* end, char32_t* c) const override {
        const unsigned char b = p[0];
        if (b < 0x80) {
            *c = b;
            return 1;
        }
        const int length = charset::Utf8Sequence(p, static_cast<size_t>(end - p));
        if (length <= 0) return 0;  // a sequence the end cuts is marks too
        char32_t value = b & (0x7F >> length);
        for (int i = 1; i < length; ++i) value = value << 6 | (p[i] & 0x3F);
        if (!Showable(value)) return 0;
        *c = value;
        return static_cast<size_t>(length);
    }

    Encoded Encode(char32_t c) const override {
        Encoded out;
        if (c >= 0xD800 && c <= 0xDFFF) return out;
        if (c < 0x110000) {
            char* end = charset::PutUtf8(c, reinterpret_cast<char*>(out.bytes));
            out.size = static_cast<size_t>(end - reinterpret_cast<char*>(out.bytes));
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
