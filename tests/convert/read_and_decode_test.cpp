// The decoding load's reading loop: raw file bytes in, document bytes out, as the window's load
// and kowabi-decode both run it.

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "convert/decoded_pieces.h"
#include "convert/document_reader.h"
#include "convert/memory_source.h"
#include "convert/text_mode_reader.h"

namespace kowabi {
namespace {

std::string ReadAndDecode(std::string_view raw, size_t maxPerRead = 0) {
    MemorySource src(raw, maxPerRead);
    TextModeReader reader(src);
    DecodedPieces pieces;
    std::string out;
    EXPECT_EQ(ReadDocument(reader, pieces, out), DocumentEnd::kInputOver);
    return out;
}

TEST(ReadAndDecodeTest, Files) {
    const struct {
        const char* name;
        std::string raw;
        std::string document;
    } cases[] = {
        {"empty file", "", ""},
        {"LF lines", "a=1&b=2\nc=3\n", "a=1\r\nb=2\r\nc=3\r\n"},
        {"CR LF lines", "a=1&b=2\r\nc=3\r\n", "a=1\r\nb=2\r\nc=3\r\n"},
        {"last line open", "a=1\r\nb=2", "a=1\r\nb=2\r\n\r\n"},
        {"empty line", "a=1\r\n\r\nb=2\r\n", "a=1\r\n\r\nb=2\r\n"},
        {"lone CR", "a=1\rb=2\r\n", "a=1\r\nb=2\r\n"},
        {"CR CR LF", "a=1\r\r\nb=2\n", "a=1\r\nb=2\r\n"},
        {"Ctrl-Z ends the document", "a=1\r\nb=2\x1A&c=3\r\n", "a=1\r\nb=2\r\n\r\n"},
        // The piece ends at its NUL, its LF with it, so the next line joins the field.
        {"NUL cuts the piece", std::string("a=1\0x\nb=2\n", 10), "a=1b=2\r\n"},
        // 93 FA 96 7B: "日本" in Shift-JIS
        {"Shift-JIS", "n=%93%FA%96%7B\r\n", "n=\x93\xFA\x96\x7B\r\n"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ReadAndDecode(c.raw), c.document) << c.name;
        EXPECT_EQ(ReadAndDecode(c.raw, 1), c.document) << c.name << ", one byte a read";
    }
}

// A line longer than a piece is decoded as one field, also where a piece ends inside an escape
// or between the CR and the LF of its line end.
TEST(ReadAndDecodeTest, LongLineJoinsItsPieces) {
    for (size_t lead = 0; lead < 3; ++lead) {
        std::string raw = "m=" + std::string(lead, 'x');
        std::string field = raw;
        while (raw.size() < 5110) {
            raw += "%41";
            field += 'A';
        }
        for (std::string lineEnd : {"\r\n", "\n"}) {
            for (size_t pad = 0; pad < 5; ++pad) {
                // Once in the sweep the line end's first byte is byte 1023 of the fifth piece.
                std::string line = raw + std::string(pad, 'y');
                std::string expected = field + std::string(pad, 'y') + "\r\n";
                EXPECT_EQ(ReadAndDecode(line + lineEnd + "b=2\n"), expected + "b=2\r\n")
                    << "lead " << lead << ", pad " << pad << ", line end "
                    << ::testing::PrintToString(lineEnd);
            }
        }
    }
}

}  // namespace
}  // namespace kowabi
