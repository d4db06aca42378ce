/*
 * Checks both lookup directions for two code pages: 1252, whose bytes map to characters and back,
 * and 1, for which every lookup made here answers with kNoChar or kNoBytes.
 */
#include "platform/codec/code_page_table.h"

#include <gtest/gtest.h>

namespace kowabi::codec {
namespace {

TEST(CodePageTable, OtherPagesComeFromIconvOnce) {
    const CodePageTable& latin = CodePageTable::For(1252);
    // Compares addresses: a second For(1252) must return the same object, not an equal copy.
    EXPECT_EQ(&CodePageTable::For(1252), &latin);
    EXPECT_EQ(latin.Single(0x80), u'€');
    EXPECT_EQ(latin.Encode(U'€'), 0x80);
    EXPECT_EQ(latin.Pair(0x80, 0x41), CodePageTable::kNoChar);  // single-byte: no pairs
    EXPECT_EQ(latin.Encode(U'日'), CodePageTable::kNoBytes);
    EXPECT_EQ(latin.Encode(U'\U0001F600'), CodePageTable::kNoBytes);  // beyond the BMP
}

TEST(CodePageTable, AnUnknownPageHasNoCharacters) {
    const CodePageTable& none = CodePageTable::For(1);
    EXPECT_EQ(none.Single('A'), CodePageTable::kNoChar);
    EXPECT_EQ(none.Encode(U'A'), CodePageTable::kNoBytes);
}

}  // namespace
}  // namespace kowabi::codec
