/*
 * Runs FindText over a table of byte strings in three code pages and compares the byte range it
 * returns with the expected one. A row's text is spelled in the bytes of its code page while the
 * needle is readable text, so a match may differ from it in case, width or length. Rows don't
 * depend on each other.
 */
#include "convert/text_find.h"

#include <gtest/gtest.h>

#include <string>

#include "convert/charset_detect.h"

namespace kowabi {
namespace {

struct Case {
    const char* name;
    std::string text;
    int codePage;
    std::string needle;
    // A backward match must end at or before this position: in "a=1 a=2" a search from 6 finds 4
    // to 6, but one from 5 finds 0 to 2.
    std::size_t from;
    bool forward;
    // Half-open byte offsets into the raw text: a nine-byte reference starting at 2 gives {2, 11}.
    std::optional<std::pair<std::size_t, std::size_t>> found;
};

TEST(FindText, MatchesAsAPersonReads) {
    // アイウ in Shift-JIS: 83 41 83 43 83 45; ｱｲｳ: B1 B2 B3; ガ: 83 4B; ｶﾞ: B6 DE.
    const Case cases[] = {
        {"ASCII case", "Name=Taro\r\n", 932, "taro", 0, true, {{5, 9}}},
        {"full-width Latin typed", "x=abc\r\n", 932, "ＡＢＣ", 0, true, {{2, 5}}},
        {"full-width Latin in the text", "x=\x82\x60\x82\x61\r\n", 932, "ab", 0, true, {{2, 6}}},
        {"half-width kana typed", "k=\x83\x41\x83\x43\x83\x45\r\n", 932, "ｱｲｳ", 0, true, {{2, 8}}},
        {"half-width kana in the text", "k=\xB1\xB2\xB3\r\n", 932, "アイウ", 0, true, {{2, 5}}},
        {"voiced half-width kana", "k=\xB6\xDE\r\n", 932, "ガ", 0, true, {{2, 4}}},
        {"voiced full-width kana", "k=\x83\x4B\r\n", 932, "ｶﾞ", 0, true, {{2, 4}}},
        {"a reference as its character", "n=&#134071;\r\n", 932, "𠮷", 0, true, {{2, 11}}},
        {"a typed reference stays text", "n=&#26085;\r\n", 932, "日", 0, true, std::nullopt},
        {"UTF-8 text", "n=\xE6\x97\xA5\xE6\x9C\xAC\r\n", 65001, "本", 0, true, {{5, 8}}},
        {"EUC-JP text", "n=\xC6\xFC\xCB\xDC\r\n", 20932, "本", 0, true, {{4, 6}}},
        {"from a position", "a=1 a=2", 932, "A=", 1, true, {{4, 6}}},
        {"backward", "a=1 a=2", 932, "a=", 5, false, {{0, 2}}},
        {"backward to the end", "a=1 a=2", 932, "a=", 6, false, {{4, 6}}},
        {"no trail byte taken for a letter", "\x83\x41", 932, "A", 0, true, std::nullopt},
        {"nothing", "a=1", 932, "b", 0, true, std::nullopt},
        {"empty needle", "a=1", 932, "", 0, true, std::nullopt},
    };
    for (const Case& c : cases) {
        const auto found = FindText(c.text, c.codePage, c.needle, c.from, c.forward);
        // A mismatch ends the test here, so *c.found below holds a value.
        ASSERT_EQ(found.has_value(), c.found.has_value()) << c.name;
        if (found) {
            EXPECT_EQ(std::make_pair(found->start, found->end), *c.found) << c.name;
        }
    }
}

}  // namespace
}  // namespace kowabi
