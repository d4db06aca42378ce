// The fast decoder against the reference on random inputs biased to the bytes that matter, cut
// into random feeds.

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "convert/form_decoder.h"
#include "tests/convert/decoder_kernels.h"
#include "tests/convert/form_reference.h"

namespace kowabi {
namespace {

using testing::DecodeReference;

// Special bytes, hex digits of both cases, non-digits next to them, NUL and high bytes.
constexpr std::string_view kAlphabet("%%%%+&\t\n\r09afAFgG=x \x00\x80\xFF", 24);

std::string RandomInput(std::mt19937& rng, size_t maxLen) {
    std::uniform_int_distribution<size_t> len(0, maxLen);
    std::uniform_int_distribution<int> pick(0, 9);
    std::uniform_int_distribution<size_t> letter(0, kAlphabet.size() - 1);
    std::uniform_int_distribution<int> byte(0, 255);
    const char* hex = "0123456789ABCDEFabcdef";
    std::string s;
    size_t n = len(rng);
    while (s.size() < n) {
        switch (pick(rng)) {
            case 0:
            case 1:
            case 2:
            case 3:  // a well-formed escape, runs of them being the common case
                s += '%';
                s += hex[byte(rng) % 22];
                s += hex[byte(rng) % 22];
                break;
            case 4:
                s += "%00";
                break;
            case 5:
                s += static_cast<char>(byte(rng));
                break;
            default:
                s += kAlphabet[letter(rng)];
        }
    }
    return s;
}

// Cuts [0, n) into feeds of random sizes, small ones and large ones alike.
std::vector<size_t> RandomCuts(std::mt19937& rng, size_t n) {
    std::vector<size_t> cuts{0};
    std::uniform_int_distribution<size_t> step(0, 3 + n / 3);
    while (cuts.back() < n) cuts.push_back(std::min(n, cuts.back() + step(rng)));
    return cuts;
}

using FormDecoderRandomTest = testing::KernelTest;
INSTANTIATE_TEST_SUITE_P(Kernels, FormDecoderRandomTest, ::testing::ValuesIn(testing::kAllKernels),
                         testing::KernelTestName());

TEST_P(FormDecoderRandomTest, MatchesReferenceOnAnyFeedSplit) {
    const auto kernel = GetParam();
    std::mt19937 rng(20240601);
    for (int round = 0; round < 4000; ++round) {
        std::string in = RandomInput(rng, round % 10 == 0 ? 2000 : 200);
        auto ref = DecodeReference(in);
        auto cuts = RandomCuts(rng, in.size());

        FormDecoder decoder(kernel);
        std::string out;
        size_t done = 0;  // reference field ends already passed
        for (size_t i = 1; i < cuts.size(); ++i) {
            // Each feed in a block of its own size, so that a sanitizer sees any read past it.
            std::vector<char> feed(in.begin() + cuts[i - 1], in.begin() + cuts[i]);
            decoder.Decode(std::string_view(feed.data(), feed.size()), out);
            // What whole fields make: the output up to the last field end fed so far.
            while (done < ref.fieldEnds.size() && ref.fieldEnds[done].first < cuts[i]) ++done;
            size_t committed = done == 0 ? 0 : ref.fieldEnds[done - 1].second;
            ASSERT_EQ(out.size() - decoder.PendingBytes(), committed)
                << "input " << ::testing::PrintToString(in) << " fed up to " << cuts[i];
        }
        decoder.Finish(out);
        ASSERT_EQ(out, ref.out) << "input " << ::testing::PrintToString(in);
    }
}

// Each feed stays inside the room MaxOutput promises, also with the inputs that grow most.
TEST_P(FormDecoderRandomTest, WritesNoFurtherThanMaxOutput) {
    constexpr size_t kGuard = 128;
    const std::string expanding[] = {std::string(300, '&'), std::string(300, '\r'),
                                     "%4" + std::string(300, '&'), "%&%&%&%&%&%&%&%&%&%&%&"};
    const auto kernel = GetParam();
    std::mt19937 rng(7);
    for (int round = 0; round < 2000; ++round) {
        std::string in = round < 4 ? expanding[round] : RandomInput(rng, 300);
        FormDecoder decoder(kernel);
        char held[FormDecoder::MaxOutput(2)];
        decoder.Decode("%4", held);  // two held bytes, flushed into the next feed
        std::vector<char> buf(FormDecoder::MaxOutput(in.size()) + kGuard, '\x5A');
        size_t n = decoder.Decode(in, buf.data());
        ASSERT_LE(n, FormDecoder::MaxOutput(in.size()));
        ASSERT_TRUE(std::all_of(buf.end() - kGuard, buf.end(), [](char c) { return c == 0x5A; }))
            << "input " << ::testing::PrintToString(in);
    }
}

}  // namespace
}  // namespace kowabi
