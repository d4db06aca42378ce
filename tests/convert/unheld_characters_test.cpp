// Characters a code page cannot hold, written as decimal character references in place of
// their "?" as a browser writes them in a form, or left as "?".
#include "convert/unheld_characters.h"

#include <gtest/gtest.h>

namespace kowabi {
namespace {

TEST(UnheldCharactersTest, AReferenceIsTheDecimalCodePoint) {
    EXPECT_EQ(CharacterReference(U'\U00020BB7'), "&#134071;");  // 𠮷
    EXPECT_EQ(CharacterReference(U'é'), "&#233;");
    EXPECT_EQ(CharacterReference(U'\U0001F600'), "&#128512;");
    EXPECT_EQ(CharacterReference(U'\u2764'), "&#10084;");
}

struct ReferenceCase {
    const char* what;
    std::string bytes;
    UnheldCharacters unheld;
    std::string written;
};

const ReferenceCase kReferenceCases[] = {
    {"none", "a?b", {}, "a?b"},
    {"one, a real ? kept", "a?b?", {{3, U'é'}}, "a?b&#233;"},
    {"first and last byte", "?x\r\n?", {{0, U'\U00020BB7'}, {4, U'é'}}, "&#134071;x\r\n&#233;"},
    {"side by side", "??", {{0, U'a'}, {1, U'\U0001F600'}}, "&#97;&#128512;"},
    {"Shift-JIS bytes around", "\x82\xA0?\x82\xA2", {{2, U'é'}}, "\x82\xA0&#233;\x82\xA2"},
    // Entries the bytes do not bear out are left out rather than cutting the bytes.
    {"not on a ?", "ab?", {{1, U'é'}, {2, U'x'}}, "ab&#120;"},
    {"past the end", "a?", {{1, U'x'}, {2, U'y'}}, "a&#120;"},
    {"out of order", "??", {{1, U'x'}, {0, U'y'}}, "?&#120;"},
};

TEST(UnheldCharactersTest, EachQuestionMarkOfTheListBecomesItsReference) {
    for (const ReferenceCase& c : kReferenceCases) {
        EXPECT_EQ(WithCharacterReferences(c.bytes, c.unheld), c.written) << c.what;
    }
}

// A position moved past the references points in what is written at the byte it pointed at,
// or at the reference that byte became; the end of the bytes moves to the end of what is written.
TEST(UnheldCharactersTest, PositionsMovePastTheReferencesWrittenBeforeThem) {
    for (const ReferenceCase& c : kReferenceCases) {
        std::vector<int> positions;
        for (std::size_t at = 0; at <= c.bytes.size(); ++at) {
            positions.push_back(static_cast<int>(at));
        }
        const std::vector<std::size_t> moved =
            PositionsAfterReferences(positions, c.bytes, c.unheld);
        ASSERT_EQ(moved.size(), positions.size()) << c.what;
        EXPECT_EQ(moved.back(), c.written.size()) << c.what;
        for (std::size_t at = 0; at < c.bytes.size(); ++at) {
            ASSERT_LT(moved[at], c.written.size()) << c.what << ", position " << at;
            const char shown = c.written[moved[at]];
            EXPECT_TRUE(shown == c.bytes[at] || (c.bytes[at] == '?' && shown == '&'))
                << c.what << ", position " << at;
        }
    }
}

TEST(UnheldCharactersTest, Utf8OfACharacterAndOfNoCharacter) {
    EXPECT_EQ(Utf8Of(U'A'), "A");
    EXPECT_EQ(Utf8Of(U'é'), "\xC3\xA9");
    EXPECT_EQ(Utf8Of(U'〜'), "\xE3\x80\x9C");
    EXPECT_EQ(Utf8Of(U'\U00020BB7'), "\xF0\xA0\xAE\xB7");
    EXPECT_EQ(Utf8Of(0xD800), "\xEF\xBF\xBD");  // a lone surrogate
    EXPECT_EQ(Utf8Of(0x110000), "\xEF\xBF\xBD");
}

}  // namespace
}  // namespace kowabi
