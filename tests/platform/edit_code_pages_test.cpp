// The code page boundary for UTF-8 (65001) and EUC-JP (20932) beside Shift-JIS (932), on the
// pure codec and the in-memory edit buffer: any bytes come back, the hard pieces show as
// readable characters or as marks, characters a page cannot hold read back as "?", and
// marks stay whole under the editing keys.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "platform/codec/edit_buffer.h"
#include "platform/codec/edit_codec.h"
#include "platform/codec/edit_units.h"
#include "tests/edit/code_page_documents.h"
#include "tests/edit/edit_table.h"
#include "tests/edit/utf8_sequences.h"

namespace kowabi::testing {
namespace {

std::u16string U16(const std::u32string& s) {
    std::u16string out;
    for (char32_t c : s) {
        if (c < 0x10000) {
            out += static_cast<char16_t>(c);
        } else {
            out += static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10));
            out += static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF));
        }
    }
    return out;
}

// The carrier of byte b in a mark: a lone low surrogate.
char32_t Sel(unsigned b) {
    return 0xDC00 + b;
}
std::u32string HexMark(unsigned b, const char* digits) {
    return std::u32string(U"〖") + char32_t(digits[0]) + char32_t(digits[1]) + U"〗" + Sel(b);
}

// UTF-16 to UTF-8, lone surrogates as U+FFFD.
std::string Utf8(const std::u16string& text) {
    return codec::EditCodec(65001).FromEdit(text).bytes;
}

class EveryPage : public ::testing::TestWithParam<int> {};

TEST_P(EveryPage, AnyBytesComeBack) {
    for (const bool references : {false, true}) {
        const codec::EditCodec codec(GetParam(), references);
        std::mt19937 rng(GetParam());
        for (int n = 0; n < 20000; ++n) {
            const std::string bytes = RandomDocument(rng, GetParam());
            const std::u16string text = codec.ToEdit(bytes);
            const codec::ReadBack back = codec.FromEdit(text);
            ASSERT_EQ(Hex(back.bytes), Hex(bytes)) << "case " << n;
            ASSERT_EQ(back.replaced, 0);
            // Walking unit by unit never stops inside a mark, and the units are the text.
            for (size_t at = 0; at < text.size();) {
                const size_t next = codec::NextUnitEnd(codec, text, at);
                ASSERT_GT(next, at);
                ASSERT_TRUE(codec::MarkAround(codec, text, next).empty()) << "case " << n;
                at = next;
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(CodePages, EveryPage, ::testing::ValuesIn(kRoundTripPages));

struct Shown {
    int codePage;
    const char* bytes;
    std::u32string text;
};

const Shown kShown[] = {
    {65001, "E6 97 A5 E6 9C AC", U"日本"},
    {65001, "EF BD B1 EF BE 9F", U"ｱﾟ"},    // half-width katakana, three bytes each
    {65001, "F0 9F 98 80", U"😀"},           // beyond the BMP: a surrogate pair in the edit
    {65001, "C2 A0 E2 87 A6", U"\u00A0⇦"},  // a mark glyph as plain text, nothing after it
    {65001, "E6 97", HexMark(0xE6, "E6") + HexMark(0x97, "97")},  // cut short
    {65001, "C0 AF", HexMark(0xC0, "C0") + HexMark(0xAF, "AF")},  // overlong '/'
    {65001, "ED A0 80", HexMark(0xED, "ED") + HexMark(0xA0, "A0") + HexMark(0x80, "80")},
    {65001, "F4 90 80 80",  // past U+10FFFF
     HexMark(0xF4, "F4") + HexMark(0x90, "90") + HexMark(0x80, "80") + HexMark(0x80, "80")},
    // Selectors, joiners, tags and U+FFFC are text beside marks; a separator would break
    // the line, so its bytes are marks.
    {65001, "41 EF B8 8D", U"A\uFE0D"},
    {65001, "E2 9D A4 EF B8 8F 81", U"❤\uFE0F" + HexMark(0x81, "81")},
    {65001, "E8 91 9B F3 A0 84 80", U"葛\U000E0100"},
    {65001, "EF BF BC 0D", std::u32string(U"\uFFFC⇦") + Sel(0x0D)},
    {65001, "E2 80 A8", HexMark(0xE2, "E2") + HexMark(0x80, "80") + HexMark(0xA8, "A8")},
    {65001, "0D 41 0A", std::u32string(U"⇦") + Sel(0x0D) + U"A⇩" + Sel(0x0A)},
    {20932, "C6 FC CB DC", U"日本"},
    {20932, "8E B1 8E DF", U"ｱﾟ"},
    // JIS X 0212, three bytes: read, but EUC-JP writes JIS X 0208 only, so 丂 keeps its bytes
    {20932, "8F B0 A1", U"丂" + std::u32string{Sel(0x8F), Sel(0xB0), Sel(0xA1)}},
    {20932, "A1 C1 AD A1", U"～①"},  // FULLWIDTH TILDE; NEC row 13
    {20932, "8F B0", HexMark(0x8F, "8F") + HexMark(0xB0, "B0")},
    {20932, "8E E0 41", HexMark(0x8E, "8E") + HexMark(0xE0, "E0") + U"A"},
    {20932, "A4 0D 0A A2", HexMark(0xA4, "A4") + U"\n" + HexMark(0xA2, "A2")},
    {20932, "5C 7E", U"\\~"},
    {20932, "85 9F 41", HexMark(0x85, "85") + HexMark(0x9F, "9F") + U"A"},  // C1: no text
};

TEST(CodePageText, HardPiecesShowAsExpectedAndComeBack) {
    for (const Shown& s : kShown) {
        const codec::EditCodec codec(s.codePage);
        const std::string bytes = Bytes(s.bytes);
        EXPECT_EQ(codec.ToEdit(bytes), U16(s.text)) << s.codePage << ": " << s.bytes;
        EXPECT_EQ(Hex(codec.FromEdit(codec.ToEdit(bytes)).bytes), Hex(bytes)) << s.bytes;
    }
}

TEST(CodePageText, EveryUtf8SequenceShowsAndCopiesAsItselfBesideMarks) {
    const codec::EditCodec codec(65001);
    for (const Utf8Sequence& s : kUtf8Sequences) {
        const std::string bytes = std::string(s.text) + kMarksAfter;
        const std::u16string text = codec.ToEdit(bytes);
        const std::u16string clean = codec::CleanText(codec, text);
        EXPECT_EQ(Utf8(clean), std::string(s.text) + kMarksAfterShown) << s.name;
        EXPECT_EQ(Hex(codec.FromEdit(text).bytes), Hex(bytes)) << s.name;
    }
}

struct Typed {
    int codePage;
    std::u32string text;
    const char* bytes;
    int replaced;
};

const Typed kTyped[] = {
    {65001, U"日本😀①", "E6 97 A5 E6 9C AC F0 9F 98 80 E2 91 A0", 0},
    {65001, U"\uFE0F", "EF B8 8F", 0},  // a selector typed alone is a character of UTF-8
    {65001, U"a\nb", "61 0D 0A 62", 0},
    {20932, U"日本ｱ丂", "C6 FC CB DC 8E B1 3F", 1},  // 丂: JIS X 0212, never written
    {20932, U"😀①x", "3F AD A1 78", 1},               // ① is in NEC row 13
    {932, U"日😀", "93 FA 3F", 1},
};

TEST(CodePageText, TypedCharactersReadBackInTheCodePage) {
    for (const Typed& t : kTyped) {
        const codec::ReadBack back = codec::EditCodec(t.codePage).FromEdit(U16(t.text));
        EXPECT_EQ(Hex(back.bytes), Hex(Bytes(t.bytes))) << t.codePage << ": " << t.bytes;
        EXPECT_EQ(back.replaced, t.replaced) << t.bytes;
    }
}

// The edit buffer's keys over marks of each page: a mark goes or stays whole.
struct KeyRow {
    int codePage;
    const char* bytes;
    const char* keys;  // R: Right, L: Left, B: Backspace, D: Delete, x: types "x"
    const char* expected;
};

const KeyRow kKeys[] = {
    {65001, "41 E6 97", "R D", "41 97"},                    // Delete takes 〖E6〗 only
    {65001, "41 E6 97", "R R x", "41 E6 78 97"},            // Right steps over a mark whole
    {65001, "F0 9F 98 80 80", "R B", "80"},                 // Backspace takes the whole emoji
    {65001, "41 EF B8 8F 42", "R x", "41 EF B8 8F 78 42"},  // a selector goes with A
    {65001, "41 EF B8 8F 81", "R R B", "41 EF B8 8F"},      // Backspace after a mark takes it
    {20932, "8F B0 A1 8F", "R R x", "8F B0 A1 8F 78"},
    {20932, "41 8F B0", "R R B", "41 B0"},
    {20932, "8E B1 0A", "R R B", "8E B1"},
};

TEST(CodePageText, EditingKeysTakeMarksWhole) {
    using Move = codec::EditBuffer::Move;
    for (const KeyRow& row : kKeys) {
        codec::EditBuffer edit(row.codePage);
        edit.SetBytes(Bytes(row.bytes));
        for (const char* k = row.keys; *k; ++k) {
            if (*k == 'R') edit.MoveCaret(Move::Right, false);
            if (*k == 'L') edit.MoveCaret(Move::Left, false);
            if (*k == 'B') edit.Backspace();
            if (*k == 'D') edit.Delete();
            if (*k == 'x') edit.Insert(u"x");
        }
        EXPECT_EQ(Hex(edit.Bytes().bytes), Hex(Bytes(row.expected)))
            << row.codePage << ": " << row.bytes << " / " << row.keys;
    }
}

}  // namespace
}  // namespace kowabi::testing
