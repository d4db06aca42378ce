// The two pages case by case: what a typed character is written as (the browser's encoder and
// the customary counterparts), what it reads back as, and how the edit shows the sequences the
// page writes otherwise, or not at all.
#include <gtest/gtest.h>

#include <string>

#include "charsets/multi_byte_table.h"
#include "convert/utf8_converter.h"
#include "platform/codec/code_page_rules.h"
#include "platform/codec/edit_codec.h"
#include "tests/charsets/utf32_text.h"
#include "tests/edit/edit_table.h"

namespace kowabi::testing {
namespace {

std::u16string U16(char32_t c) {
    if (c < 0x10000) return std::u16string(1, static_cast<char16_t>(c));
    return {static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10)),
            static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF))};
}

std::string BytesOf(charsets::CharBytes b) {
    if (b == charsets::MultiByteTable::kNoBytes) return "";
    if (b < 0x100) return std::string(1, static_cast<char>(b));
    return {static_cast<char>(b >> 8), static_cast<char>(b & 0xFF)};
}

struct Typed {
    int codePage;
    char32_t c;
    const char* bytes;  // "" when the page cannot hold it
    char32_t readsAs;   // what those bytes read back as
};

const Typed kTyped[] = {
    {932, U'〜', "81 60", U'～'},  // WAVE DASH: the counterpart of FULLWIDTH TILDE
    {932, U'～', "81 60", U'～'},
    {932, U'−', "81 7C", U'－'},  // MINUS SIGN as FULLWIDTH HYPHEN-MINUS
    {932, U'－', "81 7C", U'－'},
    {932, U'‖', "81 61", U'∥'},  // DOUBLE VERTICAL LINE as PARALLEL TO
    {932, U'—', "81 5C", U'―'},  // EM DASH as HORIZONTAL BAR
    {932, U'¢', "81 91", U'￠'},
    {932, U'£', "81 92", U'￡'},
    {932, U'¬', "81 CA", U'￢'},
    {932, U'¦', "FA 55", U'￤'},  // as FULLWIDTH BROKEN BAR, in the IBM rows
    {932, U'¥', "5C", U'\\'},     // one way, as browsers write them
    {932, U'‾', "7E", U'~'},
    {932, U'ｱ', "B1", U'ｱ'},
    {932, U'ﾟ', "DF", U'ﾟ'},
    {932, U'①', "87 40", U'①'},    // NEC row 13
    {932, U'Ⅰ', "87 54", U'Ⅰ'},    // NEC row 13 before the IBM rows' copy (FA 4A)
    {932, U'∵', "81 E6", U'∵'},    // row 2 before both copies
    {932, U'纊', "FA 5C", U'纊'},  // the IBM rows, not the NEC-selected copy (ED 40)
    {932, U'ⅰ', "FA 40", U'ⅰ'},
    {932, U'\u0080', "80", U'\u0080'},
    {932, U'\uE000', "", 0},  // private use: read from F0 40, never written
    {932, U'𠮷', "", 0},
    {932, U'é', "", 0},
    {932, U'丂', "", 0},
    {20932, U'〜', "A1 C1", U'～'},
    {20932, U'～', "A1 C1", U'～'},
    {20932, U'−', "A1 DD", U'－'},
    {20932, U'－', "A1 DD", U'－'},
    {20932, U'‖', "A1 C2", U'∥'},
    {20932, U'—', "A1 BD", U'―'},
    {20932, U'¢', "A1 F1", U'￠'},
    {20932, U'£', "A1 F2", U'￡'},
    {20932, U'¬', "A2 CC", U'￢'},
    {20932, U'¦', "FC FC", U'￤'},  // not JIS X 0212's ¦ (8F A2 C3): that is never written
    {20932, U'¥', "5C", U'\\'},
    {20932, U'‾', "7E", U'~'},
    {20932, U'ｱ', "8E B1", U'ｱ'},
    {20932, U'ﾟ', "8E DF", U'ﾟ'},
    {20932, U'①', "AD A1", U'①'},
    {20932, U'Ⅰ', "AD B5", U'Ⅰ'},
    {20932, U'∵', "A2 E8", U'∵'},
    {20932, U'纊', "F9 A1", U'纊'},  // the NEC-selected rows are EUC-JP's own
    {20932, U'ⅰ', "FC F1", U'ⅰ'},
    {20932, U'\u0080', "", 0},
    {20932, U'\uE000', "", 0},
    {20932, U'𠮷', "", 0},
    {20932, U'é', "", 0},  // JIS X 0212 only
    {20932, U'丂', "", 0},
};

TEST(TypedCharacter, IsWrittenAsTheBrowserWritesItAndReadsBackAsThePagesOwn) {
    for (const Typed& t : kTyped) {
        const std::string what =
            std::to_string(t.codePage) + " " + CodePoints(std::u32string(1, t.c));
        const std::string bytes = Bytes(t.bytes);
        EXPECT_EQ(Hex(BytesOf(charsets::Encode(*charsets::ForCodePage(t.codePage), t.c))), t.bytes)
            << what;
        const codec::EditCodec codec(t.codePage);
        const codec::ReadBack back = codec.FromEdit(U16(t.c));
        if (bytes.empty()) {
            EXPECT_EQ(back.bytes, "?") << what;
            ASSERT_EQ(back.unheld.size(), 1u) << what;
            EXPECT_EQ(back.unheld[0].c, t.c) << what;
            continue;
        }
        EXPECT_EQ(Hex(back.bytes), t.bytes) << what;
        EXPECT_EQ(back.replaced, 0) << what;
        EXPECT_EQ(Utf32(ConvertedToUtf8(t.codePage, bytes)), std::u32string(1, t.readsAs)) << what;
        // The bytes are the page's own for what they read as: the edit shows it unmarked.
        if (t.readsAs != 0x80) {
            EXPECT_EQ(codec.ToEdit(bytes), U16(t.readsAs)) << what;
        }
    }
}

enum class Shown {
    kItself,  // as its character
    kMarked,  // as its character, keeping bytes the page writes otherwise (or not at all)
    kMark,    // as a mark: no character the edit shows
};

struct Read {
    int codePage;
    const char* bytes;
    char32_t c;  // what a browser reads, U+FFFD for an error
    Shown shown;
};

const Read kRead[] = {
    {932, "1A", U'\x1A', Shown::kItself},  // ASCII controls as themselves
    {932, "1C", U'\x1C', Shown::kItself},
    {932, "7F", U'\x7F', Shown::kItself},
    {932, "80", U'\u0080', Shown::kMark},  // a C1 control draws nothing
    {932, "A0", U'\uFFFD', Shown::kMark},
    {932, "FD", U'\uFFFD', Shown::kMark},
    {932, "FF", U'\uFFFD', Shown::kMark},
    {932, "87 90", U'≒', Shown::kMarked},   // NEC row 13's copy of row 2's
    {932, "ED 40", U'纊', Shown::kMarked},  // NEC-selected: written at FA 5C
    {932, "EE FA", U'￤', Shown::kMarked},
    {932, "FA 4A", U'Ⅰ', Shown::kMarked},  // written at 87 54
    {932, "F0 40", U'\uE000', Shown::kMarked},
    {932, "F9 FC", U'\uE757', Shown::kMarked},
    {932, "FC 4B", U'黑', Shown::kItself},  // the last of the IBM rows
    {932, "FC 4C", U'\uFFFD', Shown::kMark},
    {20932, "A1 C1", U'～', Shown::kItself},
    {20932, "A1 DD", U'－', Shown::kItself},
    {20932, "AD A1", U'①', Shown::kItself},
    {20932, "8E B1", U'ｱ', Shown::kItself},
    {20932, "8F B0 A1", U'丂', Shown::kMarked},  // JIS X 0212: never written
    {20932, "8F A2 B7", U'～', Shown::kMarked},  // written as A1 C1
    {20932, "8F A2 C3", U'¦', Shown::kMarked},   // written as FC FC
    {20932, "8E E0", U'\uFFFD', Shown::kMark},   // no half-width katakana
    {20932, "A9 A1", U'\uFFFD', Shown::kMark},   // an empty row
    {20932, "F5 A1", U'\uFFFD', Shown::kMark},   // a user-defined row: empty in the index
    {20932, "85", U'\uFFFD', Shown::kMark},      // no C1 controls in EUC-JP
};

TEST(ReadSequence, ConvertsAsTheBrowserReadsItAndShowsAsItsCharacterOrAMark) {
    for (const Read& r : kRead) {
        const std::string what = std::to_string(r.codePage) + " " + r.bytes;
        const std::string bytes = Bytes(r.bytes);
        const std::u32string converted = Utf32(ConvertedToUtf8(r.codePage, bytes));
        EXPECT_EQ(converted.substr(0, 1), std::u32string(1, r.c)) << what;
        const codec::EditCodec codec(r.codePage);
        const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
        char32_t c = 0;
        const size_t length = codec::CodePageRules::For(r.codePage).Decode(p, p + bytes.size(), &c);
        const std::u16string shown = codec.ToEdit(bytes);
        switch (r.shown) {
            case Shown::kItself:
                EXPECT_EQ(shown, U16(r.c)) << what;
                break;
            case Shown::kMarked:
                EXPECT_EQ(length, bytes.size()) << what;
                EXPECT_EQ(c, r.c) << what;
                EXPECT_NE(shown, U16(r.c)) << what;
                break;
            case Shown::kMark:
                EXPECT_EQ(length, 0u) << what;
                break;
        }
        EXPECT_EQ(Hex(codec.FromEdit(shown).bytes), Hex(bytes)) << what;
    }
}

}  // namespace
}  // namespace kowabi::testing
