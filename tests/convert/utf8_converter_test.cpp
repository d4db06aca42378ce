// The streaming converter to UTF-8: byte-exact cases for each code page, written as hex with
// the readable text beside them; the same text from each charset (iconv, when the test runs)
// back to its UTF-8; and parts of any size giving what the whole gives.
#include "convert/utf8_converter.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>

#include "tests/convert/iconv_text.h"

namespace kowabi {
namespace {

using testing::FromUtf8;

#define FFFD "\xEF\xBF\xBD"

std::string Whole(int codePage, const std::string& in, std::uint64_t* replaced = nullptr) {
    Utf8Converter converter(codePage);
    std::string out;
    converter.Convert(in, out);
    converter.Finish(out);
    if (replaced) *replaced = converter.Replaced();
    return out;
}

struct Case {
    int codePage;
    const char* what;
    std::string in;
    std::string out;
    std::uint64_t replaced;
};

class Utf8ConverterCase : public ::testing::TestWithParam<Case> {};

TEST_P(Utf8ConverterCase, Converts) {
    const Case& c = GetParam();
    std::uint64_t replaced = 0;
    EXPECT_EQ(Whole(c.codePage, c.in, &replaced), c.out) << c.what;
    EXPECT_EQ(replaced, c.replaced) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Bytes, Utf8ConverterCase,
    ::testing::Values(
        Case{932, "ASCII, backslash and tilde as they are", "a\\~\r\n", "a\\~\r\n", 0},
        Case{932, "あ and ～ (81 60)", "\x82\xA0\x81\x60", "\xE3\x81\x82\xEF\xBD\x9E", 0},
        Case{932, "half-width ｱ", "\xB1", "\xEF\xBD\xB1", 0},
        Case{932, "①, an NEC row 13 character", "\x87\x40", "\xE2\x91\xA0", 0},
        Case{932, "80 is U+0080, as browsers read it", "a\x80z", "a\xC2\x80z", 0},
        // A lead byte before an ASCII byte: only the lead is lost, the A stays.
        Case{932, "lead before ASCII",
             "\x82"
             "A",
             FFFD "A", 1},
        // 85 40 is no character: 85 is lost, 40 is read again as @.
        Case{932, "undefined pair", "\x85\x40", FFFD "@", 1},
        Case{932, "lead at the end", "a\x82", "a" FFFD, 1},
        Case{65001, "valid text as it is", "\xE3\x81\x82\xF0\x9F\x98\x80",
             "\xE3\x81\x82\xF0\x9F\x98\x80", 0},
        Case{65001, "a cut sequence, each byte",
             "\xE3\x81"
             "A",
             FFFD FFFD "A", 2},
        Case{65001, "overlong slash", "\xC0\xAF", FFFD FFFD, 2},
        Case{65001, "a surrogate", "\xED\xA0\x80", FFFD FFFD FFFD, 3},
        Case{65001, "beyond U+10FFFF", "\xF4\x90\x80\x80", FFFD FFFD FFFD FFFD, 4},
        Case{20932, "あ", "\xA4\xA2", "\xE3\x81\x82", 0},
        Case{20932, "half-width ｱ (8E B1)", "\x8E\xB1", "\xEF\xBD\xB1", 0},
        Case{20932, "～ of JIS X 0212 (8F A2 B7)", "\x8F\xA2\xB7", "\xEF\xBD\x9E", 0},
        Case{20932, "① and ㈱ of the NEC row", "\xAD\xA1\xAD\xEA", "\xE2\x91\xA0\xE3\x88\xB1", 0},
        Case{20932, "a three-byte lead cut by the end", "\x8F\xA2", FFFD FFFD, 2},
        Case{20932, "A0 is no character", "\xA0", FFFD, 1},
        Case{20932, "nor is a C1 control such as 82", "\x82\xA0", FFFD FFFD, 2}));

TEST(Utf8Converter, TheSameTextFromEachCharsetGivesItsUtf8) {
    const std::string text =
        "お名前=山田太郎\r\nふりがな=ﾔﾏﾀﾞ ﾀﾛｳ\r\n内容=①の件、～までにご確認ください。\r\n";
    EXPECT_EQ(Whole(65001, text), text);
    EXPECT_EQ(Whole(932, *FromUtf8(text, "CP932")), text);
    EXPECT_EQ(Whole(20932, *FromUtf8(text, "EUC-JP-MS")), text);
}

// Random bytes, cut into random parts: each character a cut splits still converts once.
TEST(Utf8Converter, PartsOfAnySizeGiveWhatTheWholeGives) {
    std::mt19937 random(20261220);
    for (int codePage : {932, 65001, 20932}) {
        for (int round = 0; round < 200; ++round) {
            std::string in(1 + random() % 64, '\0');
            for (char& c : in)
                c = static_cast<char>(random() % 4 == 0 ? 'a' : 0x80 + random() % 128);
            std::uint64_t wholeReplaced = 0;
            const std::string expected = Whole(codePage, in, &wholeReplaced);
            Utf8Converter converter(codePage);
            std::string out;
            for (std::size_t at = 0; at < in.size();) {
                const std::size_t n = random() % 4;
                converter.Convert(std::string_view(in).substr(at, n), out);
                at += n;
            }
            converter.Finish(out);
            ASSERT_EQ(out, expected) << codePage << " round " << round;
            ASSERT_EQ(converter.Replaced(), wholeReplaced);
        }
    }
}

}  // namespace
}  // namespace kowabi
