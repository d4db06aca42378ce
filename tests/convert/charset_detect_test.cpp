// The charset detector on real and hard cases: the same form in the three charsets (made from
// one UTF-8 text by iconv when the test runs), and byte strings written as hex with their
// readable text beside them.
#include "convert/charset_detect.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/convert/iconv_text.h"

namespace kowabi {
namespace {

using testing::FromUtf8;

constexpr char kForm[] =
    "お名前=山田太郎\r\n"
    "ふりがな=やまだ たろう\r\n"
    "email=taro@example.jp\r\n"
    "お問い合わせ内容=先日注文した商品がまだ届きません。\r\n"
    "ご確認をお願いいたします。\r\n";

TEST(CharsetDetect, TheSameFormInEachCharset) {
    EXPECT_EQ(DetectCodePage(kForm), kCodePageUtf8);
    EXPECT_EQ(DetectCodePage(*FromUtf8(kForm, "CP932")), kCodePageShiftJis);
    EXPECT_EQ(DetectCodePage(*FromUtf8(kForm, "EUC-JP-MS")), kCodePageEucJp);
}

struct Case {
    const char* what;
    std::string bytes;
    int expected;
    TextExtent extent = TextExtent::kWhole;
};

class CharsetDetectCase : public ::testing::TestWithParam<Case> {};

TEST_P(CharsetDetectCase, Detects) {
    const Case& c = GetParam();
    EXPECT_EQ(DetectCodePage(c.bytes, c.extent), c.expected) << c.what;
}

using namespace std::string_literals;

INSTANTIATE_TEST_SUITE_P(
    HardCases, CharsetDetectCase,
    ::testing::Values(
        Case{"empty", "", kCodePageShiftJis},
        Case{"ASCII only", "name=taro\r\nmail=taro@example.jp\r\n", kCodePageShiftJis},
        // 鮨、お願いします。 in Shift-JIS: E9 BD 81 is valid UTF-8 (U+9F41), the rest is not.
        Case{"Shift-JIS valid as UTF-8 for three bytes",
             "m=\xE9\xBD\x81\x41\x82\xA8\x8A\xE8\x82\xA2\x82\xB5\x82\xDC\x82\xB7\x81\x42\r\n",
             kCodePageShiftJis},
        // ﾔﾏﾀﾞ ﾀﾛｳ in Shift-JIS: valid EUC-JP too until its odd last byte.
        Case{"Shift-JIS half-width katakana", "kana=\xD4\xCF\xC0\xDE\x20\xC0\xDB\xB3\r\n",
             kCodePageShiftJis},
        // ｶﾀｶﾅ in Shift-JIS: also the two EUC-JP kanji 鏡凝.
        Case{"Shift-JIS half-width katakana, even", "kana=\xB6\xC0\xB6\xC5\r\n", kCodePageShiftJis},
        // ﾔﾏﾀﾞ in EUC-JP next to やまだ: the hiragana decide.
        Case{"EUC-JP half-width katakana beside hiragana",
             "kana=\x8E\xD4\x8E\xCF\x8E\xC0\x8E\xDE\r\nname=\xA4\xE4\xA4\xDE\xA4\xC0\r\n",
             kCodePageEucJp},
        // ﾔﾏﾀﾞ alone in EUC-JP is also 車煮実酌 in Shift-JIS (8E D4 8E CF 8E C0 8E DE), whose
        // row 8E holds common kanji: it stays Shift-JIS, a known limit.
        Case{"EUC-JP half-width katakana alone (known limit)",
             "kana=\x8E\xD4\x8E\xCF\x8E\xC0\x8E\xDE\r\n", kCodePageShiftJis},
        // ご確認をお願いします。 in UTF-8 with the last byte of 確 lost (E7 A2 BA -> E7 A2).
        Case{"UTF-8 with one invalid byte",
             "m=\xE3\x81\x94\xE7\xA2\xE8\xAA\x8D\xE3\x82\x92\xE3\x81\x8A\xE9\xA1\x98\xE3\x81\x84"
             "\xE3\x81\x97\xE3\x81\xBE\xE3\x81\x99\xE3\x80\x82\r\n",
             kCodePageUtf8},
        // あ: E3 81 82 in UTF-8, 82 A0 in Shift-JIS, A4 A2 in EUC-JP.
        Case{"one character, UTF-8", "\xE3\x81\x82", kCodePageUtf8},
        Case{"one character, Shift-JIS", "\x82\xA0", kCodePageShiftJis},
        Case{"one character, EUC-JP", "\xA4\xA2", kCodePageEucJp},
        // 日 in EUC-JP (C6 FC): half-width ﾆ and a lead byte with no trail in Shift-JIS.
        Case{"one kanji, EUC-JP", "\xC6\xFC", kCodePageEucJp},
        Case{"one half-width katakana, Shift-JIS", "\xB1", kCodePageShiftJis},
        // あい in UTF-8, cut in the middle of い by the end of a first part.
        Case{"UTF-8 cut by the end of a first part", "\xE3\x81\x82\xE3\x81", kCodePageUtf8,
             TextExtent::kFirstPart},
        Case{"the same bytes as a whole document", "\xE3\x81\x82\xE3\x81", kCodePageShiftJis},
        // 院 in EUC-JP (B1 B1), then 0x8F and an LF, which no EUC-JP character holds: the 0x8F
        // makes no character whether or not the text goes on, so a first part that ends there
        // reads as the whole text does (the fuzzer's find).
        Case{"EUC-JP 0x8F before a final LF, whole", "n=\xB1\xB1\x8F\n", kCodePageShiftJis},
        Case{"EUC-JP 0x8F before a final LF, first part", "n=\xB1\xB1\x8F\n", kCodePageShiftJis,
             TextExtent::kFirstPart}));

INSTANTIATE_TEST_SUITE_P(
    CharsetField, CharsetDetectCase,
    ::testing::Values(
        // 日本 in Shift-JIS (93 FA 96 7B), but the form says UTF-8.
        Case{"names UTF-8", "_charset_=UTF-8\r\nm=\x93\xFA\x96\x7B\r\n", kCodePageUtf8},
        Case{"names Shift_JIS in lower case, text in UTF-8",
             "m=\xE6\x97\xA5\xE6\x9C\xAC\r\n_charset_=shift_jis\r\n", kCodePageShiftJis},
        Case{"names Windows-31J", "_charset_=WINDOWS-31J\r\nm=\xE6\x97\xA5\r\n", kCodePageShiftJis},
        Case{"names EUC-JP, last line without line end", "m=\x93\xFA\x96\x7B\r\n_charset_=euc-jp",
             kCodePageEucJp},
        Case{"the first field that names one decides",
             "_charset_=ISO-2022-JP\r\n_charset_=EUC-JP\r\n_charset_=UTF-8\r\n", kCodePageEucJp},
        // Not a field of its own: in the middle of a line, or part of a longer name.
        Case{"inside a value", "m=see _charset_=EUC-JP\r\n\xE6\x97\xA5\r\n", kCodePageUtf8},
        Case{"a longer name", "x_charset_=EUC-JP\r\n\xE6\x97\xA5\r\n", kCodePageUtf8},
        Case{"a value with a space", "_charset_=UTF-8 \r\n\x93\xFA\r\n", kCodePageShiftJis},
        // A value the end of a first part cuts may go on beyond it.
        Case{"cut by the end of a first part", "m=\x93\xFA\r\n_charset_=UTF-8", kCodePageShiftJis,
             TextExtent::kFirstPart}));

}  // namespace
}  // namespace kowabi
