// Decimal character references a browser makes for characters a form's page cannot hold
// show as those characters, a run that makes one sequence as one mark; everything else a
// person may have typed stays text. Either way the bytes read back exactly.
#include <gtest/gtest.h>

#include <string>

#include "platform/codec/edit_buffer.h"
#include "platform/codec/edit_codec.h"
#include "platform/codec/edit_units.h"
#include "tests/edit/edit_table.h"

namespace kowabi::testing {
namespace {

struct ReferenceCase {
    const char* name;
    int codePage;
    const char* bytes;
    const char* shown;  // UTF-8: what the edit shows and other programs get
    int marks;          // how many units of the text are marks
};

const ReferenceCase kCases[] = {
    {"a kanji outside Shift-JIS", 932, "&#134071;\x96\xEC\x89\xC6", "\U00020BB7野家", 1},
    {"an accented letter", 932, "caf&#233;", "café", 1},
    {"leading zeros, seven digits", 932, "&#0000233;", "é", 1},
    {"eight digits are too many", 932, "&#00000233;", "&#00000233;", 0},
    {"hexadecimal is typed text", 932, "&#x20BB7;", "&#x20BB7;", 0},
    {"past U+10FFFF", 932, "&#1114112;", "&#1114112;", 0},
    {"a surrogate", 932, "&#55357;", "&#55357;", 0},
    {"a control", 932, "&#9;&#133;", "&#9;&#133;", 0},
    {"a character the page holds", 932, "&#12354;", "&#12354;", 0},
    {"no semicolon before the line's end", 932, "&#134071\r\nx", "&#134071\nx", 0},
    {"&# alone", 932, "&#;&amp;", "&#;&amp;", 0},
    {"a ZWJ family is one unit", 932, "&#128104;&#8205;&#128105;&#8205;&#128103;",
     "\U0001F468\u200D\U0001F469\u200D\U0001F467", 1},
    {"two emoji in a row are two", 932, "&#127843;&#127866;", "\U0001F363\U0001F37A", 2},
    {"a flag of two regional indicators", 932, "&#127471;&#127477;&#127471;",
     "\U0001F1EF\U0001F1F5\U0001F1EF", 2},
    {"a heart with VS16", 932, "&#10084;&#65039;", "\u2764\uFE0F", 1},
    {"a skin tone", 932, "&#128077;&#127997;", "\U0001F44D\U0001F3FD", 1},
    {"a selector alone stays text", 932, "&#65039;", "&#65039;", 0},
    {"beside a mark", 932, "\x81&#128512;\r", "〖81〗\U0001F600⇦", 3},
    {"EUC-JP: © is JIS X 0212, never sent", 20932, "&#169;", "©", 1},
    {"EUC-JP: a character of JIS X 0208", 20932, "&#12354;", "&#12354;", 0},
    {"UTF-8 holds everything: no references", 65001, "&#128512;", "&#128512;", 0},
};

// The text in UTF-8, a line break as LF.
std::string Utf8(const std::u16string& text) {
    std::string out;
    for (const char c : codec::EditCodec(65001).FromEdit(text).bytes) {
        if (c != '\r') out += c;
    }
    return out;
}

TEST(CharacterReferences, ShowAsTheCharactersABrowserCouldNotSend) {
    for (const ReferenceCase& c : kCases) {
        const codec::EditCodec codec(c.codePage, true);
        const std::string bytes = c.bytes;
        const std::u16string text = codec.ToEdit(bytes);
        EXPECT_EQ(Utf8(codec::CleanText(codec, text)), c.shown) << c.name;
        int marks = 0;
        for (size_t i = 0; i < text.size(); i = codec::NextUnitEnd(codec, text, i))
            marks += codec.MarkLength(text, i) > 0;
        EXPECT_EQ(marks, c.marks) << c.name;
        EXPECT_EQ(Hex(codec.FromEdit(text).bytes), Hex(bytes)) << c.name;
    }
}

TEST(CharacterReferences, ShownAsTextWhenTurnedOff) {
    const codec::EditCodec codec(932, false);
    EXPECT_EQ(Utf8(codec.ToEdit("&#134071;")), "&#134071;");
}

TEST(CharacterReferences, AReferenceIsOneUnitForTheKeys) {
    codec::EditBuffer edit(932, true);
    edit.SetBytes("a&#134071;b");
    edit.MoveCaret(codec::EditBuffer::Move::Right, false);
    edit.MoveCaret(codec::EditBuffer::Move::Right, false);
    EXPECT_EQ(edit.CaretByte(), 10);
    edit.Backspace();
    EXPECT_EQ(edit.Bytes().bytes, "ab");
}

}  // namespace
}  // namespace kowabi::testing
