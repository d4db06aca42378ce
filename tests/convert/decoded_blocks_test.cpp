// Decoding in blocks gives the bytes of the window's piece-by-piece load, on every kernel.

#include "convert/decoded_blocks.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <random>
#include <string>
#include <string_view>

#include "convert/decoded_pieces.h"
#include "convert/document_reader.h"
#include "convert/memory_source.h"
#include "convert/text_mode_reader.h"
#include "tests/convert/decoder_kernels.h"
#include "tests/convert/lending_source.h"
#include "tests/decoding_reference.h"

namespace kowabi {
namespace {

using testing::KernelTest;
using testing::KernelTestName;

std::string PiecePath(FormDecoder::Kernel kernel, std::string_view raw) {
    return testing::PieceText(raw, kernel);
}

// From raw reads of at most maxPerRead bytes, or from lent buffers of that size.
std::string BlockPath(FormDecoder::Kernel kernel, std::string_view raw, size_t maxPerRead = 0,
                      bool lent = false) {
    MemorySource copied(raw, maxPerRead);
    testing::LendingSource lending(raw, maxPerRead);
    TextModeReader reader(lent ? static_cast<ByteSource&>(lending) : copied);
    DecodedBlocks decoded(reader, kernel);
    auto step = std::make_unique<char[]>(DecodedBlocks::kMaxStep);
    std::string out;
    while (!decoded.Done()) out.append(step.get(), decoded.Step(step.get()));
    return out;
}

// Form data as browsers send it, with the bytes that make the text-mode reading matter mixed
// in: CRs alone, in pairs and before LFs, escapes of every kind and high bytes.
std::string RandomForm(std::mt19937& rng, size_t size) {
    static constexpr std::string_view kBytes = "ab=&+%%%2A0fF\r\r\n\n\t\x82\xa0\x93\xfa";
    std::uniform_int_distribution<size_t> pick(0, kBytes.size() - 1);
    std::uniform_int_distribution<int> percent(0, 99);
    std::string s(size, 'v');
    for (char& c : s) {
        if (percent(rng) < 10) c = kBytes[pick(rng)];
    }
    return s;
}

class DecodedBlocksTest : public KernelTest {};

TEST_P(DecodedBlocksTest, FixturesAndFuzzCorpus) {
    const auto inputs = kowabi::testing::FixtureInputs(KOWABI_SOURCE_DIR);
    ASSERT_GT(inputs.size(), 10u);
    for (const auto& [file, raw] : inputs) {
        const std::string pieces = PiecePath(GetParam(), raw);
        EXPECT_EQ(BlockPath(GetParam(), raw), pieces) << file;
        EXPECT_EQ(BlockPath(GetParam(), raw, 100, true), pieces) << file << ", lent";
    }
}

// Where a piece ends in a CR the decoder saw last, a CR LF after it is the LF that pairs with it.
TEST_P(DecodedBlocksTest, CrLfAfterAPieceEndingInCr) {
    const std::string line(1022, 'v');
    const std::string cases[] = {
        line + "\r\r\na=1\n",  // the full piece's last byte
        line.substr(0, 1000) + std::string("\r\0", 2) + std::string(21, 'v') + "\r\na=1\n",
        line + "\r\r\r\na=1\n",
    };
    for (const std::string& raw : cases) {
        EXPECT_EQ(BlockPath(GetParam(), raw), PiecePath(GetParam(), raw));
    }
}

// A NUL or Ctrl-Z at each offset around the places where pieces and held bytes end: the start
// of the input, a full piece in a long line, and the end of the 64 KiB held at once.
TEST_P(DecodedBlocksTest, NulAndCtrlZAtEveryOffset) {
    std::mt19937 rng(21);
    std::string base = RandomForm(rng, 3000);
    base.replace(1000, 1500, std::string(1500, 'w'));  // a line longer than one piece
    std::string held = RandomForm(rng, TextModeReader::kMaxHeld + 600);
    const struct {
        const std::string* input;
        size_t from, to;
    } spans[] = {{&base, 0, base.size()},
                 {&held, TextModeReader::kMaxHeld - 300, TextModeReader::kMaxHeld + 300}};
    for (const auto& span : spans) {
        for (char planted : {'\0', '\x1A'}) {
            for (size_t at = span.from; at < span.to; ++at) {
                std::string raw = *span.input;
                raw[at] = planted;
                ASSERT_EQ(BlockPath(GetParam(), raw), PiecePath(GetParam(), raw))
                    << "byte " << int(planted) << " at " << at;
            }
        }
    }
}

// Many NULs, CR runs and reads of every size: pipes hand over bytes in any amounts.
TEST_P(DecodedBlocksTest, RandomInputs) {
    std::mt19937 rng(7);
    for (int round = 0; round < 200; ++round) {
        std::string raw = RandomForm(rng, std::uniform_int_distribution<size_t>(0, 200000)(rng));
        for (int k = 0; k < round % 6 && !raw.empty(); ++k) raw[rng() % raw.size()] = '\0';
        if (round % 3 == 0) raw += std::string("\r\r\r\n\0\r\n\r", 8);
        const size_t maxPerRead = std::uniform_int_distribution<size_t>(0, 5000)(rng);
        const bool lent = round % 2 == 1;
        ASSERT_EQ(BlockPath(GetParam(), raw, maxPerRead, lent), PiecePath(GetParam(), raw))
            << "round " << round << ", lent " << lent;
    }
}

INSTANTIATE_TEST_SUITE_P(Kernels, DecodedBlocksTest, ::testing::ValuesIn(testing::kAllKernels),
                         KernelTestName());

}  // namespace
}  // namespace kowabi
