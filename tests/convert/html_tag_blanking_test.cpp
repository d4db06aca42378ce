#include "convert/html_tag_blanking.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace kowabi {
namespace {

std::string Blanked(std::string text) {
    BlankHtmlTagBytes(text);
    return text;
}

TEST(HtmlTagBlanking, Cases) {
    struct Case {
        const char* name;
        std::string in;
        std::string out;
    };
    const Case cases[] = {
        {"a tag between letters", "a<b>c", "a   c"},
        {"a lone '>' is blanked, its spaces stay", "x > y", "x   y"},
        {"brackets do not nest", "<<b>>", "     "},
        {"an unclosed tag runs to the end", "a<b", "a  "},
        {"a tag across a line end joins the lines", "ab<p\r\nclass=x>cd\r\n",
         "ab" + std::string(12, ' ') + "cd\r\n"},
        {"no brackets: unchanged", "plain\r\ntext &amp; more\r\n", "plain\r\ntext &amp; more\r\n"},
        {"empty", "", ""},
        // <山> : each byte of the double-byte character becomes a space; 田 outside stays.
        {"double-byte inside and outside", "\x93\x63<\x8E\x52>", "\x93\x63    "},
        {"a comment ends at its first '>'", "<!-- a > b -->c", "         b -- c"},
        {"a '<' inside a tag changes nothing", "<a<b>c>d", "     c d"},
        // Bytes are compared as bytes: a '<' after a lead byte is still a bracket.
        {"a bracket after a lead byte", "\x81<\x81>\x82", "\x81   \x82"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Blanked(c.in), c.out) << c.name;
    }
}

// Any bytes: the length is kept, a second run changes nothing, no bracket is left, and every
// byte that is not a space either stayed as it was or was blanked.
TEST(HtmlTagBlanking, PropertiesOnRandomBytes) {
    std::mt19937 rng(20261220);
    // Brackets, line ends and spaces are drawn often, so tags open and close a lot.
    const std::string common = "<> \r\nab";
    for (int round = 0; round < 2000; ++round) {
        std::string in(rng() % 64, '\0');
        for (char& c : in) {
            c = rng() % 2 ? common[rng() % common.size()] : static_cast<char>(rng() & 0xFF);
        }
        const std::string once = Blanked(in);
        ASSERT_EQ(once.size(), in.size());
        EXPECT_EQ(Blanked(once), once);
        EXPECT_EQ(once.find_first_of("<>"), std::string::npos);
        for (size_t i = 0; i < in.size(); ++i) {
            ASSERT_TRUE(once[i] == in[i] || once[i] == ' ') << "byte " << i;
        }
    }
}

}  // namespace
}  // namespace kowabi
