/*
 * Checks how TextModeReader cuts raw bytes into text pieces and which raw position it reports
 * after each. ReadAll drains a reader over a copying or a lending source, and the result is
 * compared with a handwritten table or with ReferencePieces. The table test first holds
 * ReferencePieces to the same handwritten answers, which lets the block-end and random tests rely
 * on it for inputs too large to write out.
 */
#include "convert/text_mode_reader.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "convert/memory_source.h"
#include "tests/convert/lending_source.h"
#include "tests/convert/text_mode_reference.h"

namespace kowabi {
namespace testing {
// Found by gtest through the argument's namespace.
void PrintTo(const Piece& p, std::ostream* os) {
    *os << ::testing::PrintToString(p.text) << " @" << p.tell;
}
}  // namespace testing

namespace {

using testing::Piece;
using testing::ReferencePieces;

// Pieces read from raw reads of at most maxPerRead bytes, or from lent buffers of that size.
std::vector<Piece> ReadAll(std::string_view raw, size_t maxPerRead,
                           size_t bufferSize = TextModeReader::kDefaultPieceBufferSize,
                           bool lent = false) {
    MemorySource copied(raw, maxPerRead);
    testing::LendingSource lending(raw, maxPerRead);
    // The cast gives both arms the base type, so the conditional yields a reference to one of the
    // two sources. They are declared first and so outlive the reader.
    TextModeReader reader(lent ? static_cast<ByteSource&>(lending) : copied, bufferSize);
    // Each piece is copied into its own string, and Tell is read before the next piece is taken,
    // so text and position belong together.
    std::vector<Piece> pieces;
    while (auto piece = reader.NextPiece()) pieces.push_back({std::string(*piece), reader.Tell()});
    EXPECT_FALSE(reader.NextPiece().has_value()) << "the end stays the end";
    return pieces;
}

// Raw reads of one byte, of a few bytes and unlimited: where they end must not matter.
const size_t kReadSizes[] = {1, 2, 3, 1023, 1024, 0};

struct Case {
    const char* name;
    std::string raw;
    // The positions count raw bytes, not text: "ab\r\ncd\r\n" gives pieces of three characters
    // each but positions 4 and 8.
    std::vector<Piece> pieces;
};

std::string X(size_t n) {
    return std::string(n, 'x');
}

TEST(TextModeReaderTest, Pieces) {
    const Case cases[] = {
        {"empty file", "", {}},
        {"LF lines, last one open", "ab\ncd", {{"ab\n", 3}, {"cd", 5}}},
        {"CR LF becomes LF", "ab\r\ncd\r\n", {{"ab\n", 4}, {"cd\n", 8}}},
        {"empty lines", "\n\r\n\n", {{"\n", 1}, {"\n", 3}, {"\n", 4}}},
        {"lone CR unchanged", "a\rb\n", {{"a\rb\n", 4}}},
        {"CR CR LF", "a\r\r\n", {{"a\r\n", 4}}},
        {"lone CR at the very end", "ab\r", {{"ab\r", 3}}},
        {"Ctrl-Z ends the input",
         "ab\ncd\x1A"
         "ef\n",
         {{"ab\n", 3}, {"cd", 5}}},
        {"Ctrl-Z first",
         "\x1A"
         "ab",
         {}},
        {"CR before Ctrl-Z is lone", "ab\r\x1A\n", {{"ab\r", 3}}},
        {"NUL kept in the piece", std::string("a\0b\n", 4), {{std::string("a\0b\n", 4), 4}}},
        {"long line cut at 1023",
         X(2500) + "\n",
         {{X(1023), 1023}, {X(1023), 2046}, {X(454) + "\n", 2501}}},
        {"LF as byte 1023", X(1022) + "\n", {{X(1022) + "\n", 1023}}},
        {"CR LF as bytes 1022 and 1023", X(1021) + "\r\n", {{X(1021) + "\n", 1023}}},
        {"CR LF over the 1023 mark", X(1022) + "\r\ny", {{X(1022) + "\n", 1024}, {"y", 1025}}},
        {"CR LF just after a full piece", X(1023) + "\r\n", {{X(1023), 1023}, {"\n", 1025}}},
        {"lone CR as byte 1023", X(1022) + "\ry\n", {{X(1022) + "\r", 1023}, {"y\n", 1025}}},
        {"lone CR at the end of a full piece", X(1022) + "\r", {{X(1022) + "\r", 1023}}},
    };
    for (const Case& c : cases) {
        // A wrong model fails here, before the reader is measured against the same row.
        ASSERT_EQ(ReferencePieces(c.raw, 1024), c.pieces) << c.name << ": the test's own model";
        for (size_t readSize : kReadSizes) {
            // The buffer size is left at its default, so the rows with long lines also pin that
            // default to the 1024 used by the model.
            EXPECT_EQ(ReadAll(c.raw, readSize), c.pieces) << c.name << ", reads of " << readSize;
            EXPECT_EQ(ReadAll(c.raw, readSize, 1024, true), c.pieces)
                << c.name << ", lent buffers of " << readSize;
        }
    }
}

// The reader takes the file in 64 KiB raw reads: a CR LF or a lone CR at the end of one must
// look ahead into the next.
TEST(TextModeReaderTest, LineEndsAtTheRawBlockEnd) {
    constexpr size_t kBlock = 64 * 1024;
    // The CR goes from index 65533 to 65537. At 65535 it is the last byte of the first raw block,
    // and the LF that may follow it is the first byte of the next.
    for (size_t crAt = kBlock - 3; crAt <= kBlock + 1; ++crAt) {
        std::string line = X(999) + "\n";
        std::string raw;
        while (raw.size() + line.size() < crAt) raw += line;
        // Fills up to the CR with at most 1000 characters, below the 1023 limit, so the line under
        // test is not cut before its end.
        raw += X(crAt - raw.size());
        // A pair, a lone CR with text after it, and a CR that ends the file, where looking ahead
        // finds nothing.
        for (std::string end : {"\r\nab\n", "\rab\n", "\r"}) {
            std::string file = raw + end;
            auto expected = ReferencePieces(file, 1024);
            for (size_t readSize : {kBlock, size_t{0}}) {
                for (bool lent : {false, true}) {
                    EXPECT_EQ(ReadAll(file, readSize, 1024, lent), expected)
                        << "CR at " << crAt << ", reads of " << readSize << ", lent " << lent;
                }
            }
        }
    }
}

TEST(TextModeReaderTest, TellBeforeAnyPieceIsZero) {
    MemorySource src("ab\n");
    TextModeReader reader(src);
    EXPECT_EQ(reader.Tell(), 0);
}

TEST(TextModeReaderTest, AsCStringEndsAtTheFirstNul) {
    // The length is passed because a view made from the bare literal would already stop at the
    // NUL.
    EXPECT_EQ(AsCString(std::string_view("a=1\0b\n", 6)), "a=1");
    EXPECT_EQ(AsCString(std::string_view("\0a", 2)), "");
    EXPECT_EQ(AsCString("a=1\n"), "a=1\n");
    EXPECT_EQ(AsCString(""), "");
}

// Large files cross the reader's 64 KiB raw blocks; CR LF pairs and lone CRs fall on every kind
// of boundary. Several fgets buffer sizes check the cut rule apart from the 1023 default.
TEST(TextModeReaderTest, MatchesReferenceOnRandomFiles) {
    // The fixed seed gives the same files on each run, so a failing round can be repeated.
    std::mt19937 rng(99);
    std::uniform_int_distribution<int> pick(0, 99);
    std::uniform_int_distribution<int> lineLen(0, 3000);
    for (int round = 0; round < 12; ++round) {
        std::string raw;
        while (raw.size() < 200000) {
            int kind = pick(rng);
            if (kind < 40) {
                // Runs of up to 3000 bytes pass the 1023 limit up to twice, and a length of 0 adds
                // nothing.
                raw += std::string(static_cast<size_t>(lineLen(rng)), 'a' + kind % 26);
            } else if (kind < 70) {
                raw += "\r\n";
            } else if (kind < 85) {
                raw += '\n';
            } else if (kind < 97) {
                // An LF may be drawn next, which turns this CR into half of a pair; several in a
                // row before it give CR CR LF.
                raw += '\r';
            } else {
                raw += '\0';
            }
        }
        // Every third round ends early. The file has at least 200000 bytes, so the Ctrl-Z lands
        // past 133000, in the third raw block.
        if (round % 3 == 0) raw[raw.size() * 2 / 3] = '\x1A';
        // Size 2 leaves room for one byte, so each character is a piece of its own and a CR LF
        // still has to come out as one LF.
        for (size_t bufferSize : {size_t{2}, size_t{3}, size_t{64}, size_t{1024}}) {
            auto expected = ReferencePieces(raw, bufferSize);
            // 4093 and 65535 do not divide 64 KiB, so the ends of the reads drift against the ends
            // of the raw blocks.
            for (size_t readSize : {size_t{1}, size_t{4093}, size_t{65535}, size_t{0}}) {
                if (readSize == 1 && bufferSize < 64) continue;  // slow and adds nothing
                for (bool lent : {false, true}) {
                    ASSERT_EQ(ReadAll(raw, readSize, bufferSize, lent), expected)
                        << "round " << round << ", buffer " << bufferSize << ", reads of "
                        << readSize << ", lent " << lent;
                }
            }
        }
    }
}

}  // namespace
}  // namespace kowabi
