// Every character of Shift-JIS and EUC-JP weighs in the charset detector as in the reference
// detector. For each character, two documents hold it beside pieces of known weight, so that
// the reference's EUC-JP reading scores just enough more than its Shift-JIS reading to win in
// one and just too little in the other: a weight in the detector that is off by a tenth for
// that character, in either reading, turns one of the two.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "charsets/multi_byte_table.h"
#include "convert/charset_detect.h"
#include "tests/convert/charset_reference.h"

namespace kowabi {
namespace {

using charsets::MultiByteTable;

// Pieces valid in both readings that move the EUC-JP reading's lead by a known amount: あ in
// EUC-JP is ､｢ in Shift-JIS; the ideographic space is ｡｡; 院 (row 17) is ｱｱ.
constexpr const char* kUp16 = "\xA4\xA2";
constexpr const char* kUp11 = "\xA1\xA1";
constexpr const char* kDown2 = "\xB1\xB1";
// Both readings with a byte that makes no character, so only the scores decide: あ in
// Shift-JIS is none in EUC-JP, 日 in EUC-JP none in Shift-JIS.
constexpr const char* kSpoilers = "\x82\xA0\n\xC6\xFC\n";

long EucLead(const std::string& text) {
    return reference::ReadAs(charsets::kEucJp, true, text, TextExtent::kWhole).Score() -
           reference::ReadAs(charsets::kShiftJis, false, text, TextExtent::kWhole).Score();
}

// `base` and pieces after it that raise the EUC-JP reading's lead by exactly `raise` (which
// may be below zero), each piece a line of its own.
std::string Raised(const std::string& base, long raise) {
    for (long down = 0;; ++down) {
        for (long up11 = 0; up11 < 2; ++up11) {
            const long rest = raise + 2 * down - 11 * up11;
            if (rest < 0 || rest % 16 != 0) continue;
            std::string text = base;
            for (long k = 0; k < rest / 16; ++k) text += std::string(kUp16) + "\n";
            if (up11) text += std::string(kUp11) + "\n";
            for (long k = 0; k < down; ++k) text += std::string(kDown2) + "\n";
            return text;
        }
    }
}

// Each character of both tables once, as bytes: singles above 0x7F, pairs, and EUC-JP's
// three-byte characters.
std::vector<std::string> AllCharacters() {
    std::vector<std::string> out;
    for (const MultiByteTable* table : {&charsets::kShiftJis, &charsets::kEucJp}) {
        for (unsigned b = 0x80; b < 0x100; ++b) {
            const char16_t single = table->single[b];
            if (single != MultiByteTable::kInvalid && single != MultiByteTable::kLead &&
                single != MultiByteTable::kLead3)
                out.push_back(std::string(1, static_cast<char>(b)));
        }
        for (unsigned pair = 0x8000; pair < 0x10000; ++pair) {
            if (table->pair[pair] != MultiByteTable::kInvalid)
                out.push_back({static_cast<char>(pair >> 8), static_cast<char>(pair & 0xFF)});
        }
    }
    for (unsigned rest = 0; rest < 0x10000; ++rest) {
        if (charsets::kEucJpTriple[rest] != MultiByteTable::kInvalid)
            out.push_back({'\x8F', static_cast<char>(rest >> 8), static_cast<char>(rest & 0xFF)});
    }
    return out;
}

std::string Hex(const std::string& bytes) {
    std::string hex;
    for (unsigned char b : bytes) {
        hex += "0123456789ABCDEF"[b >> 4];
        hex += "0123456789ABCDEF"[b & 15];
    }
    return hex;
}

TEST(CharsetDetectWeights, EachCharacterWeighsAsInTheReference) {
    constexpr long kMargin = 3;  // the EUC-JP reading wins when it leads by more than this
    const std::vector<std::string> characters = AllCharacters();
    ASSERT_GT(characters.size(), 20000u);
    int wrong = 0;
    for (const std::string& c : characters) {
        const std::string base = "f=" + c + "\n" + kSpoilers;
        const long lead = EucLead(base);
        const std::string justShort = Raised(base, kMargin - lead);
        const std::string justEnough = Raised(base, kMargin + 1 - lead);
        ASSERT_EQ(reference::DetectCodePage(justShort), kCodePageShiftJis) << Hex(c);
        ASSERT_EQ(reference::DetectCodePage(justEnough), kCodePageEucJp) << Hex(c);
        const bool right = DetectCodePage(justShort) == kCodePageShiftJis &&
                           DetectCodePage(justEnough) == kCodePageEucJp;
        if (!right && ++wrong <= 10) ADD_FAILURE() << "the character " << Hex(c);
    }
    EXPECT_EQ(wrong, 0) << "characters that weigh otherwise than in the reference";
}

}  // namespace
}  // namespace kowabi
