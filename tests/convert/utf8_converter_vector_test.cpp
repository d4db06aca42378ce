// The converter's vector paths give the bytes and counts of the plain byte-at-a-time loop, on
// text of every code page cut into parts anywhere.

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "convert/utf8_converter.h"
#include "tests/convert/scalar_utf8_converter.h"
#include "tests/decoding_reference.h"

namespace kowabi {
namespace {

// ASCII runs of every length, references whole and cut, two- and three-byte characters of
// each page alone and in runs, lone leads and bytes that start nothing.
std::string RandomText(std::mt19937& rng, std::size_t size) {
    // One list serves all three pages: 82 A0 is あ in 932 but two undecodable bytes in 20932, where
    // A4 A2 is あ. Pieces that end in a lead byte or in "&#" leave it to the next piece whether
    // they become a character or a reference.
    static const std::vector<std::string> kPieces = {"a",
                                                     "name=",
                                                     "&",
                                                     "&#",
                                                     "&#134071;",
                                                     "&#128512;&#9731;",
                                                     "&#12;x",
                                                     "\r\n",
                                                     "\x82\xa0",
                                                     "\x93\xfa",
                                                     "\x81",
                                                     "\xa4\xa2",
                                                     "\x8f\xb0\xa1",
                                                     "\xe3\x81\x82",
                                                     "\xf0\x9f\x98\x80",
                                                     "\xc3",
                                                     "\x80",
                                                     "\xff",
                                                     "\xe9\xe6",
                                                     "\x82\xa0\x82\xa2\x82\xa4\x93\xfa",
                                                     "\xa4\xa2\xa4\xa4\xa4\xa6",
                                                     "\x82\xa0\xb1",
                                                     "\x82\xa0\x82",
                                                     "0123456789abcdef0123456789"};
    std::uniform_int_distribution<std::size_t> pick(0, kPieces.size() - 1);
    // The runs average about 19 bytes and the modulo below keeps them under 70, so the pieces
    // between them fall at shifting offsets.
    std::geometric_distribution<int> asciiRun(0.05);
    std::string s;
    // The size is a lower bound: the last piece and its run may go past it.
    while (s.size() < size) {
        s += kPieces[pick(rng)];
        s.append(static_cast<std::size_t>(asciiRun(rng)) % 70, 'v');
    }
    return s;
}

// Works with any converter whose Convert and Finish write to a buffer and return the number of
// bytes written, so the fast and the plain one go through identical calls.
template <class Converter>
std::string ConvertInParts(Converter& c, std::string_view text,
                           const std::vector<std::size_t>& cuts, std::uint64_t& replaced,
                           std::uint64_t& references) {
    std::string out;
    // Sized for the whole text, so it is large enough for each part. Every call writes from its
    // start again, and the bytes are appended to out before the next call.
    std::string room(Utf8Converter::MaxOutput(text.size()) + 64, '\0');
    std::size_t from = 0;
    // The cuts must ascend and stay within the text, since cut - from is unsigned and would wrap.
    // A cut at 0 is allowed and passes an empty part.
    for (std::size_t cut : cuts) {
        out.append(room.data(), c.Convert(text.substr(from, cut - from), room.data()));
        from = cut;
    }
    // The rest after the last cut, or the whole text in one call when there are no cuts.
    out.append(room.data(), c.Convert(text.substr(from), room.data()));
    // A character left open by the last part is settled only here: a 932 text ending in a lone 82
    // gets its U+FFFD. The counts are therefore read afterwards.
    out.append(room.data(), c.Finish(room.data()));
    replaced = c.Replaced();
    references = c.References();
    return out;
}

TEST(Utf8ConverterVectorPaths, GiveTheBytesOfTheByteAtATimeLoop) {
    std::mt19937 rng(3);
    for (int codePage : {932, 65001, 20932}) {
        for (bool references : {false, true}) {
            for (int round = 0; round < 60; ++round) {
                const std::string text = RandomText(rng, 1 + round * 97);
                std::vector<std::size_t> cuts;
                // Steps of 1 to 40 bytes starting at 0, taken without regard to characters, so
                // cuts also fall inside sequences and references.
                for (std::size_t at = 0; at < text.size(); at += 1 + rng() % 40) cuts.push_back(at);
                std::uint64_t fastReplaced = 0, fastReferences = 0, slowReplaced = 0,
                              slowReferences = 0;
                // The empty list converts the text in one call, the other in parts.
                for (const auto& parts : {std::vector<std::size_t>{}, cuts}) {
                    // Both converters are made anew for each pass, because they carry open bytes
                    // and running counts from call to call.
                    Utf8Converter fast(codePage, references);
                    testing::ScalarUtf8Converter slow(codePage, references);
                    EXPECT_EQ(ConvertInParts(fast, text, parts, fastReplaced, fastReferences),
                              ConvertInParts(slow, text, parts, slowReplaced, slowReferences))
                        << "code page " << codePage << " references " << references << " round "
                        << round;
                    // The counts are filled in while the comparison above runs, so these checks
                    // have to follow it.
                    EXPECT_EQ(fastReplaced, slowReplaced);
                    EXPECT_EQ(fastReferences, slowReferences);
                }
            }
        }
    }
}

// Every fixture and every file of the fuzz corpus, as text of each page, whole and in parts.
TEST(Utf8ConverterVectorPaths, FixturesAndFuzzCorpusGiveTheBytesOfTheByteAtATimeLoop) {
    const auto inputs = testing::FixtureInputs(KOWABI_SOURCE_DIR);
    // With no inputs found the loops below would pass without comparing anything.
    ASSERT_GT(inputs.size(), 10u);
    for (const auto& [file, text] : inputs) {
        std::vector<std::size_t> cuts;
        // Cuts at 7, 68, 129 and so on. The odd step moves each cut to another offset within a
        // 64-byte block; a file of 7 bytes or fewer gets none.
        for (std::size_t at = 7; at < text.size(); at += 61) cuts.push_back(at);
        // A file is read as each page whatever its real charset, since only agreement with the
        // plain loop is asked for, not sensible text.
        for (int codePage : {932, 65001, 20932}) {
            for (bool references : {false, true}) {
                for (const auto& parts : {std::vector<std::size_t>{}, cuts}) {
                    std::uint64_t fastReplaced = 0, fastReferences = 0, slowReplaced = 0,
                                  slowReferences = 0;
                    Utf8Converter fast(codePage, references);
                    testing::ScalarUtf8Converter slow(codePage, references);
                    EXPECT_EQ(ConvertInParts(fast, text, parts, fastReplaced, fastReferences),
                              ConvertInParts(slow, text, parts, slowReplaced, slowReferences))
                        << file << " code page " << codePage;
                    EXPECT_EQ(fastReplaced, slowReplaced) << file;
                    EXPECT_EQ(fastReferences, slowReferences) << file;
                }
            }
        }
    }
}

}  // namespace
}  // namespace kowabi
