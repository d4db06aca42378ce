#include "platform/codec/code_page_table.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "platform/codec/tables/builtin_code_pages.h"

namespace kowabi::codec {
namespace {

// The first index where two arrays differ, with both values, or "" when they are the same.
template <typename Array>
std::string FirstDifference(const Array& built, const Array& asked) {
    for (size_t i = 0; i < built.size(); ++i) {
        if (built[i] == asked[i]) continue;
        char text[64];
        std::snprintf(text, sizeof text, "at %04zX: built in %04X, iconv %04X", i,
                      static_cast<unsigned>(built[i]), static_cast<unsigned>(asked[i]));
        return text;
    }
    return "";
}

TEST(CodePageTable, BuiltIn932IsWhatIconvGivesHere) {
    const CodePageArrays& built = CodePageTable::For(932).Arrays();
    const CodePageTable iconv = CodePageTable::FromIconv(932);
    EXPECT_EQ(FirstDifference(built.single, iconv.Arrays().single), "") << "single bytes";
    EXPECT_EQ(FirstDifference(built.pair, iconv.Arrays().pair), "") << "pairs";
    EXPECT_EQ(FirstDifference(built.encode, iconv.Arrays().encode), "") << "encoding";
}

TEST(CodePageTable, ThePageInUseIsTheBuiltInOne) {
    // No iconv at start-up: the table is the compiled-in data itself, not a copy of it.
    EXPECT_EQ(&CodePageTable::For(932).Arrays(), &kCodePage932);
    EXPECT_EQ(&CodePageTable::For(932), &CodePageTable::For(932));
    const CodePageTable& t = CodePageTable::For(932);
    EXPECT_EQ(t.Pair(0x93, 0xFA), u'日');  // 93 FA
    EXPECT_EQ(t.Single(0xB1), u'ｱ');       // B1
    EXPECT_EQ(t.Encode(U'本'), 0x967B);
    EXPECT_EQ(t.Encode(U'\U0001F600'), CodePageTable::kNoBytes);  // beyond the BMP
}

TEST(CodePageTable, OtherPagesComeFromIconvOnce) {
    const CodePageTable& latin = CodePageTable::For(1252);
    EXPECT_NE(&latin.Arrays(), &kCodePage932);
    EXPECT_EQ(&CodePageTable::For(1252), &latin);
    EXPECT_EQ(latin.Single(0x80), u'€');
    EXPECT_EQ(latin.Encode(U'€'), 0x80);
    EXPECT_EQ(latin.Pair(0x80, 0x41), CodePageTable::kNoChar);  // single-byte: no pairs
    EXPECT_EQ(latin.Encode(U'日'), CodePageTable::kNoBytes);
}

TEST(CodePageTable, AnUnknownPageHasNoCharacters) {
    const CodePageTable& none = CodePageTable::For(1);
    EXPECT_EQ(none.Single('A'), CodePageTable::kNoChar);
    EXPECT_EQ(none.Encode(U'A'), CodePageTable::kNoBytes);
}

}  // namespace
}  // namespace kowabi::codec
