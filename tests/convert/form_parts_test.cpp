// Form data cut into parts at FreshStart and each part decoded and converted on its own gives
// the bytes and counts of the whole read piece by piece, wherever the parts' reads end.
#include "convert/form_parts.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "convert/memory_source.h"
#include "convert/text_mode_reader.h"
#include "convert/utf8_converter.h"
#include "tests/decoding_reference.h"

namespace kowabi {
namespace {

using kowabi::testing::PieceText;

// Reads of at most `most` bytes (more while a line is longer) make the parts, as the
// converting stream does: a read that meets a Ctrl-Z or the end makes the last part.
std::vector<std::string> DecodedParts(std::string_view raw, std::size_t most) {
    std::vector<std::string> parts;
    std::string room;
    for (std::size_t from = 0;;) {
        std::size_t size = std::min(most, raw.size() - from);
        std::size_t cut = 0;
        bool last = false;
        for (;; size = std::min(size + most, raw.size() - from)) {
            const std::string_view read = raw.substr(from, size);
            last = from + size == raw.size() || EndsInput(read);
            cut = last ? size : FreshStart(read);
            if (cut != 0) break;
        }
        room.assign(kPartRoom + cut, '\xEE');
        std::copy_n(raw.data() + from, cut, room.data() + kPartRoom);
        std::string text(MaxPartText(cut), '\0');
        text.resize(DecodePart({room.data() + kPartRoom, cut}, text.data()));
        parts.push_back(std::move(text));
        if (last) return parts;
        from += cut;
    }
}

// Each part converted by a converter of its own, counts gathered as the stream gathers them.
std::string ConvertedParts(const std::vector<std::string>& parts, int codePage,
                           Utf8Converter& gathered) {
    std::string out;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        Utf8Converter part(codePage, true);
        part.Convert(parts[i], out);
        if (i + 1 == parts.size()) part.Finish(out);
        gathered.TakeOver(part);
    }
    return out;
}

void ExpectPartsGiveTheWhole(std::string_view raw, std::size_t most, const std::string& what) {
    const std::vector<std::string> parts = DecodedParts(raw, most);
    std::string joined;
    for (const std::string& part : parts) joined += part;
    const std::string whole = PieceText(raw);
    ASSERT_EQ(joined, whole) << what << ", parts of " << most;
    for (int codePage : {932, 65001, 20932}) {
        Utf8Converter expected(codePage, true);
        std::string utf8;
        expected.Convert(whole, utf8);
        expected.Finish(utf8);
        Utf8Converter gathered(codePage, true);
        EXPECT_EQ(ConvertedParts(parts, codePage, gathered), utf8) << what << ", " << codePage;
        EXPECT_EQ(gathered.Replaced(), expected.Replaced()) << what << ", " << codePage;
        EXPECT_EQ(gathered.References(), expected.References()) << what << ", " << codePage;
    }
}

TEST(FreshStart, EndsAfterTheLastLfWhoseLineHoldsNoNul) {
    using namespace std::string_literals;
    const struct {
        std::string raw;
        std::size_t fresh;
    } cases[] = {
        {"", 0},
        {"a=1&b=2", 0},
        {"a=1\n", 4},
        {"a=1\nb=%8", 4},
        {"a=1\r\nb=2\r\n", 10},
        {"a=1\nb\0c\n"s, 4},  // the NUL cuts the LF from what the decoder sees
        {"a\0\nb=2\n"s, 7},
        {"a\0\n"s, 0},
        {"a\n\0\n"s, 2},
    };
    for (const auto& c : cases) EXPECT_EQ(FreshStart(c.raw), c.fresh) << c.raw;
}

TEST(FirstFreshStart, EndsAfterTheFirstLfWhoseWholeLineHoldsNoNul) {
    using namespace std::string_literals;
    const struct {
        std::string raw;
        std::size_t fresh;
    } cases[] = {
        {"", std::string::npos},
        {"a=1\n", std::string::npos},  // the line before the first LF may hold a NUL unseen
        {"a=1\nb=2\n", 8},
        {"\n\n", 2},
        {"x\nb\0c\nd=1\n"s, 10},
        {"x\nb\0c\n"s, std::string::npos},
        {"x\r\nb=%82\r\nc", 10},
        {"%8\n2", std::string::npos},
    };
    for (const auto& c : cases) EXPECT_EQ(FirstFreshStart(c.raw), c.fresh) << c.raw;
}

// Reads ending at every offset: inside an escape, a two-byte character, a reference, a CR LF
// or a CR CR LF, just before and after a NUL and a Ctrl-Z.
TEST(FormParts, ReadsEndingAnywhere) {
    const std::vector<std::string> cases = kowabi::testing::CutProneForms();
    for (const std::string& raw : cases) {
        for (std::size_t most = 1; most <= raw.size() + 1; ++most) {
            ExpectPartsGiveTheWhole(raw, most, raw);
        }
    }
}

TEST(FormParts, FixturesAndFuzzCorpus) {
    const auto inputs = kowabi::testing::FixtureInputs(KOWABI_SOURCE_DIR);
    ASSERT_GT(inputs.size(), 10u);
    for (const auto& [file, raw] : inputs) {
        for (std::size_t most : {7, 100, 4096}) ExpectPartsGiveTheWhole(raw, most, file);
    }
}

}  // namespace
}  // namespace kowabi
