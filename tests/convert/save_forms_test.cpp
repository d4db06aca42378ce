// The two file forms, byte for byte, and a plain save loaded plain again.
#include "convert/save_forms.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "convert/document_reader.h"
#include "convert/memory_source.h"
#include "convert/plain_pieces.h"

namespace kowabi {
namespace {

TEST(SaveFormsTest, BytesOfBothForms) {
    const struct {
        const char* name;
        std::string text;
        std::string plain;
        std::string hex;
    } cases[] = {
        {"empty text", "", "", ""},
        {"a '%' is one byte", "100%", "100%", "%31%30%30%25"},
        {"CR LF is a line end", "a b\r\nc", "a b\r\nc", "%61%20%62\r\n%63"},
        {"ends with CR LF", "a\r\n", "a\r\n", "%61\r\n"},
        {"lone LF", "a\nb", "a\r\nb", "%61%0A%62"},
        {"lone CR", "a\rb", "a\rb", "%61%0D%62"},
        {"CR at the very end", "a\r", "a\r", "%61%0D"},
        {"LF first", "\nx", "\r\nx", "%0A%78"},
        {"CR CR LF", "\r\r\n", "\r\r\n", "%0D\r\n"},
        // 82 A0: "あ" in Shift-JIS
        {"Shift-JIS", "\x82\xA0", "\x82\xA0", "%82%A0"},
        {"high and low bytes", std::string("\xFF\x01\x00", 3), std::string("\xFF\x01\x00", 3),
         "%FF%01%00"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ToPlainForm(c.text), c.plain) << c.name;
        EXPECT_EQ(ToHexForm(c.text), c.hex) << c.name;
    }
}

std::string LoadPlain(const std::string& file) {
    MemorySource src(file);
    TextModeReader reader(src);
    PlainPieces pieces;
    std::string text;
    ReadDocument(reader, pieces, text);
    return text;
}

// What the user sees after a plain save and a plain load is what was saved: long lines too,
// which the load used to cut into lines of 1023 bytes that the next save wrote into the file.
TEST(SaveFormsTest, PlainSaveLoadsBackUnchanged) {
    std::string text;
    for (size_t length : {0, 1, 1022, 1023, 1024, 2046, 2500, 5000}) {
        text += std::string(length, static_cast<char>('a' + length % 26)) + "\r\n";
    }
    text += "%41+&=\x82\xA0\r\n";
    EXPECT_EQ(LoadPlain(ToPlainForm(text)), text);
}

// Any text without NUL or Ctrl-Z whose plain form ends with a line end loads back as that form,
// wherever its line ends, CRs and piece boundaries fall. Lines are drawn short and long, so
// that line ends land on and around the 1023-byte piece boundaries.
TEST(SaveFormsTest, RandomTextsRoundTripThroughThePlainForm) {
    std::mt19937 rng(9);
    const char kBytes[] = {'a', '\r', '\n', '%', '\x82', '\xA0', '\xFF', ' '};
    std::uniform_int_distribution<int> pick(0, sizeof kBytes - 1);
    std::uniform_int_distribution<int> runLength(0, 1100);
    for (int round = 0; round < 300; ++round) {
        std::string text;
        const int lines = 1 + round % 6;
        for (int l = 0; l < lines; ++l) {
            text += std::string(runLength(rng), 'x');
            for (int k = pick(rng); k > 0; --k) text += kBytes[pick(rng)];
        }
        text += "\r\n";
        const std::string plain = ToPlainForm(text);
        ASSERT_EQ(LoadPlain(plain), plain) << ::testing::PrintToString(text);
    }
}

}  // namespace
}  // namespace kowabi
