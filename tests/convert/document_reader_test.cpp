// The reading loop's own rules: the length limit, what counts toward it, the progress hook and
// a consumer that takes the text away as it grows; and the plain load's pieces.
#include "convert/document_reader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "convert/decoded_pieces.h"
#include "convert/memory_source.h"
#include "convert/plain_pieces.h"

namespace kowabi {
namespace {

constexpr size_t kLimit = 28000;

struct Read {
    std::string text;
    DocumentEnd end;
    std::vector<int64_t> positions;  // what the progress hook was told
};

Read ReadWith(PieceConverter& converter, const std::string& raw, size_t limit = kLimit) {
    MemorySource src(raw);
    TextModeReader reader(src);
    Read r;
    DocumentReading reading;
    reading.limit = limit;
    reading.pieceRead = [&r](int64_t position) { r.positions.push_back(position); };
    r.end = ReadDocument(reader, converter, r.text, reading);
    return r;
}

Read Decoded(const std::string& raw, size_t limit = kLimit) {
    DecodedPieces pieces;
    return ReadWith(pieces, raw, limit);
}

Read Plain(const std::string& raw, size_t limit = kLimit) {
    PlainPieces pieces;
    return ReadWith(pieces, raw, limit);
}

std::string Lines(int count, size_t length) {
    std::string s;
    for (int i = 0; i < count; ++i) s += std::string(length, 'c') + "\n";
    return s;
}

// One field of a megabyte, as a form-mail file with one long value is: it stops at the piece
// that takes it past the limit instead of reading the whole file into the text.
TEST(DocumentReaderTest, OneEndlessFieldStopsAtThePieceThatPassesTheLimit) {
    const std::string raw = "a=" + std::string(1 << 20, 'x');
    const Read r = Decoded(raw);
    EXPECT_EQ(r.end, DocumentEnd::kTooLarge);
    // 28 pieces of 1023 bytes are 28644 > 28000; the 29th piece is dropped, and the field
    // still open ends the text as at the end of the input.
    EXPECT_EQ(r.positions.size(), 28u);
    EXPECT_EQ(r.text, raw.substr(0, 28 * 1023) + "\r\n\r\n");
}

// Fields of up to 1023 decoded bytes only count once they end, as always: the limit falls
// where it did before. A longer one counts while it is still being decoded.
TEST(DocumentReaderTest, WhatCountsTowardTheLimit) {
    const struct {
        const char* name;
        std::string raw;
        size_t limit;
        DocumentEnd end;
        size_t pieces;  // pieces converted
    } cases[] = {
        // Pieces of 1023 bytes of one field with a limit of 3000: the open field counts once
        // it is longer than 1023 bytes, and at 3069 it is past the limit: the fourth piece is
        // dropped.
        {"long open field", std::string(5 * 1023, 'x'), 3000, DocumentEnd::kTooLarge, 3},
        // An open field of 1023 bytes does not count yet: an 1100-byte limit is only passed
        // once the second piece made it 2046.
        {"open field of 1023 bytes", std::string(3 * 1023, 'x'), 1100, DocumentEnd::kTooLarge, 2},
        // Whole fields of 100 bytes, then a field of 1023 open behind them: it does not count
        // yet, so the piece that ends it is read; the next one is dropped.
        {"short open field", Lines(9, 98) + std::string(1073, 'y') + "\n" + "z\n", 1000,
         DocumentEnd::kTooLarge, 11},
        {"exactly the limit", Lines(10, 98) + "z\n", 1000, DocumentEnd::kInputOver, 11},
        {"no limit", std::string(100 * 1023, 'x'), DocumentReading::kNoLimit,
         DocumentEnd::kInputOver, 100},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Read r = Decoded(c.raw, c.limit);
        EXPECT_EQ(r.end, c.end);
        EXPECT_EQ(r.positions.size(), c.pieces);
    }
}

// The consumer of kowabi-decode writes the text out as it grows; the limit still counts what it
// took, and its refusal stops the reading.
TEST(DocumentReaderTest, AConsumerTakesTheTextAndMayStop) {
    const std::string raw = Lines(40, 98);  // 40 lines of 100 document bytes
    MemorySource src(raw);
    TextModeReader reader(src);
    DecodedPieces pieces;
    std::string text;
    std::string taken;
    DocumentReading reading;
    reading.limit = 1000;
    reading.converted = [&taken](std::string& t) {
        taken += t;
        t.clear();
        return true;
    };
    EXPECT_EQ(ReadDocument(reader, pieces, text, reading), DocumentEnd::kTooLarge);
    EXPECT_EQ(taken, Decoded(raw, 1000).text);
    EXPECT_EQ(taken.size(), 1100u);

    MemorySource again(raw);
    TextModeReader reader2(again);
    int calls = 0;
    reading.converted = [&calls](std::string&) { return ++calls < 3; };
    text.clear();
    EXPECT_EQ(ReadDocument(reader2, pieces, text, reading), DocumentEnd::kStopped);
    EXPECT_EQ(calls, 3);
}

TEST(DocumentReaderTest, PlainLines) {
    const std::string line2500(2500, 'L');
    const struct {
        const char* name;
        std::string raw;
        std::string document;
    } cases[] = {
        {"empty file", "", ""},
        {"LF lines", "a\nb\n", "a\r\nb\r\n"},
        {"CR LF lines", "a\r\nb\r\n", "a\r\nb\r\n"},
        {"last line open", "a\nb", "a\r\nb\r\n"},
        {"empty line", "a\n\nb\n", "a\r\n\r\nb\r\n"},
        {"lone CR stays", "a\rb\n", "a\rb\r\n"},
        {"form data stays undecoded", "a=1+2&b=%41\n", "a=1+2&b=%41\r\n"},
        {"Ctrl-Z ends the document",
         "a\nb\x1A"
         "c\n",
         "a\r\nb\r\n"},
        // A piece is cut at its NUL; its line still ends there.
        {"NUL cuts the piece", std::string("a\0x\nb\n", 6), "a\r\nb\r\n"},
        {"NUL first adds nothing", std::string("\0x\nb\n", 5), "b\r\n"},
        // Pieces of 1023, 1023 and 454 bytes, joined into one line again.
        {"line of 2500 bytes", line2500 + "\r\n" + "b\n", line2500 + "\r\nb\r\n"},
        {"line of 2500 bytes, no line end", line2500, line2500 + "\r\n"},
        {"line of 2046 bytes", std::string(2046, 'M') + "\n", std::string(2046, 'M') + "\r\n"},
    };
    for (const auto& c : cases) {
        const Read r = Plain(c.raw);
        EXPECT_EQ(r.text, c.document) << c.name;
        EXPECT_EQ(r.end, DocumentEnd::kInputOver) << c.name;
    }
}

TEST(DocumentReaderTest, PlainPastTheLimitKeepsThePieceThatPassedIt) {
    // Lines of 100 bytes are 102 with their CR LF: the 275th passes 28000 (275 * 102 = 28050),
    // so the 276th piece is dropped.
    const Read r = Plain(Lines(400, 100) + "tail");
    EXPECT_EQ(r.end, DocumentEnd::kTooLarge);
    EXPECT_EQ(r.text.size(), 275u * 102u);

    // One line of a megabyte: its pieces go on one line until the text passes the limit, and
    // that line is ended.
    const Read one = Plain(std::string(1 << 20, 'x'));
    EXPECT_EQ(one.end, DocumentEnd::kTooLarge);
    EXPECT_EQ(one.text, std::string(28 * 1023, 'x') + "\r\n");
}

}  // namespace
}  // namespace kowabi
