/*
 * Fits the multi-byte tables of charsets to the CodePageRules interface. One class serves both
 * code pages: each accessor hands out its own constant object, which pairs a table with the number
 * of marked bytes.
 */
#include "platform/codec/japanese_rules.h"

#include "charsets/multi_byte_table.h"

namespace kowabi::codec {
namespace {

using charsets::MultiByteTable;

class JapaneseRules final : public CodePageRules {
  public:
    constexpr JapaneseRules(const MultiByteTable& table, size_t markedBytes)
        : table_(table), markedBytes_(markedBytes) {}

    size_t Decode(const unsigned char* p, const unsigned char* end, char32_t* c) const override {
        const size_t length = charsets::Decode(table_, p, end, c);
        // The table has already written *c by now, so a result of 0 can come with *c changed. The
        // length test limits the refusal to characters made of a single byte.
        if (length == 1 && *c >= 0x80 && *c <= 0x9F) return 0;
        return length;
    }

    Encoded Encode(char32_t c) const override {
        Encoded out;
        const charsets::CharBytes bytes = charsets::Encode(table_, c);
        if (bytes == MultiByteTable::kNoBytes) return out;
        // The high byte goes first: 0x82A0 is written as 82 A0, while 0x41 skips this line and
        // stays one byte.
        if (bytes > 0xFF) out.bytes[out.size++] = static_cast<unsigned char>(bytes >> 8);
        out.bytes[out.size++] = static_cast<unsigned char>(bytes);
        return out;
    }

    size_t MarkedBytes() const override { return markedBytes_; }

  private:
    const MultiByteTable& table_;
    size_t markedBytes_;
};

}  // namespace

// Both are ready before the first paint: constant data, nothing built at the first call.
const CodePageRules& ShiftJisRules() {
    constinit static const JapaneseRules rules(charsets::kShiftJis, 2);
    return rules;
}

const CodePageRules& EucJpRules() {
    constinit static const JapaneseRules rules(charsets::kEucJp, 3);
    return rules;
}

}  // namespace kowabi::codec
