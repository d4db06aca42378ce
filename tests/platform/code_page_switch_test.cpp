// An edit shown again in another code page: the bytes read back in the old page stay, each
// character typed that the old page could not hold comes back as itself, and the selection
// keeps its bytes.
#include "platform/codec/code_page_switch.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "tests/edit/code_page_documents.h"
#include "tests/edit/edit_table.h"

namespace kowabi::testing {
namespace {

struct SwitchCase {
    const char* what;
    int from;
    int to;
    // The edit's text: bytes of the old page shown by it, and typed characters between them.
    std::vector<std::pair<std::string, std::u16string>> pieces;
    std::string bytes;                  // what the new text reads back as in the new page
    std::vector<codec::Unheld> unheld;  // ... and what it still cannot hold
    size_t anchorByte;                  // in the old page's bytes
    size_t caretByte;
    size_t newAnchorByte;  // in the new page's bytes
    size_t newCaretByte;
};

std::u16string Text(const codec::EditCodec& codec, const SwitchCase& c) {
    std::u16string text;
    for (const auto& [bytes, typed] : c.pieces) text += codec.ToEdit(bytes) + typed;
    return text;
}

const SwitchCase kCases[] = {
    {"é typed in Shift-JIS, then UTF-8",
     932,
     65001,
     {{"a", u"é"}, {" b", u""}},
     "a\xC3\xA9 b",
     {},
     1,
     2,
     1,
     3},
    {"𠮷 is in neither page",
     932,
     20932,
     {{"a", u"𠮷"}, {"b", u""}},
     "a?b",
     {{1, U'\U00020BB7'}},
     2,
     2,
     2,
     2},
    {"𠮷 typed in Shift-JIS, then UTF-8",
     932,
     65001,
     {{"", u"𠮷"}},
     "\xF0\xA0\xAE\xB7",
     {},
     0,
     1,
     0,
     4},
    // Marks (bytes that start no character in the new page, a lone CR, a lone LF) keep
    // their bytes, next to the characters put back.
    {"marks, lone CR and LF",
     932,
     65001,
     {{"\x82\xA0\rx\n", u"é"}, {"\xFF\r\n", u"ñ"}},
     "\x82\xA0\rx\n\xC3\xA9\xFF\r\n\xC3\xB1",
     {},
     5,
     100,
     5,
     12},
    {"UTF-8 bytes shown as Shift-JIS",
     65001,
     932,
     {{"\xC3\xA9x", u""}},
     "\xC3\xA9x",
     {},
     0,
     3,
     0,
     3},
    // The caret on byte 2 of あ (E3 81 82) in UTF-8 is inside a character: its start.
    {"a caret inside a character of the new page",
     932,
     65001,
     {{"\xE3\x81\x82", u""}},
     "\xE3\x81\x82",
     {},
     2,
     3,
     0,
     3},
};

TEST(CodePageSwitchTest, BytesStayTypedCharactersComeBackSelectionKept) {
    for (const SwitchCase& c : kCases) {
        SCOPED_TRACE(c.what);
        const codec::EditCodec from(c.from), to(c.to);
        const codec::SwitchedEdit next =
            codec::SwitchCodePage(Text(from, c), from, to, c.anchorByte, c.caretByte);
        const codec::ReadBack back = to.FromEdit(next.text);
        EXPECT_EQ(Hex(back.bytes), Hex(c.bytes));
        ASSERT_EQ(back.unheld.size(), c.unheld.size());
        for (size_t i = 0; i < c.unheld.size(); ++i) {
            EXPECT_EQ(back.unheld[i].at, c.unheld[i].at);
            EXPECT_EQ(back.unheld[i].c, c.unheld[i].c);
        }
        EXPECT_EQ(codec::BytePositionOf(to, next.text, next.anchor), c.newAnchorByte);
        EXPECT_EQ(codec::BytePositionOf(to, next.text, next.caret), c.newCaretByte);
    }
}

// Without typed characters the new text is what the new page shows for the same bytes.
TEST(CodePageSwitchTest, WithNothingTypedItIsTheNewPagesViewOfTheBytes) {
    for (const int from : kRoundTripPages) {
        for (const int to : kRoundTripPages) {
            const codec::EditCodec fromCodec(from), toCodec(to);
            std::mt19937 rng(from + to);
            for (int n = 0; n < 300; ++n) {
                const std::string bytes = RandomDocument(rng, from);
                const codec::SwitchedEdit next =
                    codec::SwitchCodePage(fromCodec.ToEdit(bytes), fromCodec, toCodec, 0, 0);
                ASSERT_EQ(next.text, toCodec.ToEdit(bytes))
                    << from << " to " << to << " case " << n;
            }
        }
    }
}

std::u16string Utf16(char32_t c) {
    if (c < 0x10000) return std::u16string(1, static_cast<char16_t>(c));
    return {static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10)),
            static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF))};
}

// What the new page shows for all the bytes at once, with each character put in place of its
// "?" there.
std::u16string WholeView(const codec::EditCodec& to, const codec::ReadBack& before) {
    const std::u16string shown = to.ToEdit(before.bytes);
    std::u16string out;
    size_t done = 0;
    for (const codec::Unheld& u : before.unheld) {
        const size_t at = to.EditPosition(before.bytes, u.at);
        if (shown.at(at) != u'?') return u"(no ? where a character was)";
        out += shown.substr(done, at - done) + Utf16(u.c);
        done = at + 1;
    }
    return out + shown.substr(done);
}

// Random documents with characters typed among their bytes: the new text is the new page's
// view of the whole with the characters put back, and reads back as the old bytes with each
// character the old page could not hold written by the new page (its bytes, or a "?" it still
// records).
TEST(CodePageSwitchTest, TypedCharactersReadBackAsTheNewPageWritesThem) {
    const std::u16string typed[] = {u"é", u"𠮷", u"日", u"ñ", u"€", u"😀", u"ｱ", u"〜"};
    for (const int from : kRoundTripPages) {
        for (const int to : kRoundTripPages) {
            const codec::EditCodec fromCodec(from), toCodec(to);
            std::mt19937 rng(from * 3 + to);
            for (int n = 0; n < 500; ++n) {
                std::u16string text;
                for (int k = std::uniform_int_distribution<int>(0, 6)(rng); k > 0; --k) {
                    text += fromCodec.ToEdit(RandomPiece(rng, from));
                    text += typed[std::uniform_int_distribution<size_t>(0, 7)(rng)];
                }
                const codec::ReadBack before = fromCodec.FromEdit(text);
                std::string expected;
                size_t done = 0;
                int stillUnheld = 0;
                for (const codec::Unheld& u : before.unheld) {
                    expected.append(before.bytes, done, u.at - done);
                    const codec::ReadBack written = toCodec.FromEdit(Utf16(u.c));
                    expected += written.bytes;
                    stillUnheld += written.replaced;
                    done = u.at + 1;
                }
                expected.append(before.bytes, done);
                const codec::SwitchedEdit next =
                    codec::SwitchCodePage(text, fromCodec, toCodec, 0, before.bytes.size());
                ASSERT_EQ(next.text, WholeView(toCodec, before))
                    << from << " to " << to << " case " << n;
                const codec::ReadBack after = toCodec.FromEdit(next.text);
                ASSERT_EQ(Hex(after.bytes), Hex(expected)) << from << " to " << to << " case " << n;
                ASSERT_EQ(static_cast<int>(after.unheld.size()), stillUnheld);
                ASSERT_EQ(next.caret, next.text.size());
            }
        }
    }
}

}  // namespace
}  // namespace kowabi::testing
