// The vector UTF-8 checks stop where the one scalar rule (charsets/utf8_sequence.h) stops, on
// every kernel: each broken sequence at every offset of a block, and random text.

#include "convert/utf8_copy.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "charsets/utf8_sequence.h"
#include "tests/convert/decoder_kernels.h"

namespace kowabi {
namespace {

using testing::KernelTest;
using testing::KernelTestName;

// The valid start by the rule itself, one sequence at a time.
std::size_t RuleValidPrefix(std::string_view s) {
    auto p = reinterpret_cast<const unsigned char*>(s.data());
    std::size_t i = 0;
    while (i < s.size()) {
        if (p[i] < 0x80) {
            ++i;
            continue;
        }
        const int len = charset::Utf8Sequence(p + i, s.size() - i);
        if (len <= 0) break;
        i += static_cast<std::size_t>(len);
    }
    return i;
}

class Utf8CopyTest : public KernelTest {
  protected:
    // The kernel's length and copy against the rule's.
    void ExpectRule(std::string_view text, const std::string& what) {
        std::string out(text.size(), '\0');
        const std::size_t got = CopyValidUtf8(reinterpret_cast<const unsigned char*>(text.data()),
                                              text.size(), out.data(), GetParam());
        const std::size_t want = RuleValidPrefix(text);
        ASSERT_EQ(got, want) << what;
        ASSERT_EQ(out.substr(0, got), text.substr(0, got)) << what;
    }
};

// Sequences the rule refuses, whole or as the first bytes of a longer text: every cut of a
// valid sequence, overlong forms, surrogates, past U+10FFFF, bytes that start nothing.
const std::vector<std::string> kBroken = {"\x80",
                                          "\xBF",
                                          "\xC2",
                                          "\xE3\x81",
                                          "\xE3",
                                          "\xF0\x9F\x98",
                                          "\xF0\x9F",
                                          "\xF0",
                                          "\xC0\x80",
                                          "\xC1\xBF",
                                          "\xE0\x80\x80",
                                          "\xE0\x9F\xBF",
                                          "\xF0\x80\x80\x80",
                                          "\xF0\x8F\xBF\xBF",
                                          "\xED\xA0\x80",
                                          "\xED\xBF\xBF",
                                          "\xF4\x90\x80\x80",
                                          "\xF4\xBF\xBF\xBF",
                                          "\xF5\x80\x80\x80",
                                          "\xF7\xBF\xBF\xBF",
                                          "\xF8\x88\x80\x80\x80",
                                          "\xFE",
                                          "\xFF",
                                          "\xC3\xA9\xA9",
                                          "\xE3\x81\x82\x82",
                                          "\xC3\x41",
                                          "\xE3\x41\x82",
                                          "\xE3\x81\x41",
                                          "\xF0\x9F\x41\x80",
                                          "\xF0\x9F\x98\x41",
                                          "\xC3\xC3\xA9",
                                          "\xE3\xE3\x81\x82"};
// Sequences at the edges of what the rule takes.
const std::vector<std::string> kEdges = {
    "\xC2\x80",     "\xDF\xBF",         "\xE0\xA0\x80",     "\xED\x9F\xBF",     "\xEE\x80\x80",
    "\xEF\xBF\xBF", "\xF0\x90\x80\x80", "\xF4\x8F\xBF\xBF", "\xF3\xBF\xBF\xBF", "\xE3\x81\x82",
    "\x7F"};

TEST_P(Utf8CopyTest, EachBrokenSequenceAtEveryOffset) {
    // Backgrounds of ASCII, of two-, three- and four-byte characters, and a mix: the broken
    // bytes land after each kind of character and at each position of a 64-byte block.
    const std::vector<std::string> backgrounds = {std::string(200, 'a'), "\xC3\xA9", "\xE3\x81\x82",
                                                  "\xF0\x9F\x98\x80",
                                                  "ab\xC3\xA9\xE3\x81\x82\xF0\x9F\x98\x80z"};
    for (const std::string& unit : backgrounds) {
        std::string background;
        while (background.size() < 200) background += unit;
        for (const auto& list : {kBroken, kEdges}) {
            for (const std::string& bytes : list) {
                for (std::size_t at = 0; at <= 140; ++at) {
                    // At a character boundary of the background at or after `at`.
                    std::size_t cut = at;
                    while (cut < background.size() &&
                           (static_cast<unsigned char>(background[cut]) & 0xC0) == 0x80) {
                        ++cut;
                    }
                    const std::string text = background.substr(0, cut) + bytes + background;
                    for (std::size_t end : {cut + bytes.size(), text.size()}) {
                        ExpectRule(std::string_view(text).substr(0, end),
                                   "at " + std::to_string(cut) + " of " + std::to_string(end));
                    }
                }
            }
        }
    }
}

TEST_P(Utf8CopyTest, EveryLengthOfEveryCutText) {
    // Each length from 0 through three blocks, so every cut of a sequence meets every block end.
    const std::string text =
        "a\xC3\xA9\xE3\x81\x82\xF0\x9F\x98\x80\xF4\x8F\xBF\xBF\xE0\xA0\x80\xED\x9F\xBF"
        "bc\xDF\xBF\xEF\xBF\xBF\xF0\x90\x80\x80";
    std::string long_text;
    while (long_text.size() < 200) long_text += text;
    for (std::size_t from = 0; from < text.size(); ++from) {
        for (std::size_t n = 0; n + from <= long_text.size(); ++n) {
            ExpectRule(std::string_view(long_text).substr(from, n),
                       "from " + std::to_string(from) + " length " + std::to_string(n));
        }
    }
}

TEST_P(Utf8CopyTest, RandomText) {
    std::mt19937 rng(11);
    std::vector<std::string> pieces = kEdges;
    pieces.insert(pieces.end(), {"abcdefgh", "0123456789012345678901234567890123456789", " "});
    for (int round = 0; round < 3000; ++round) {
        std::string text;
        const std::size_t size = rng() % 400;
        while (text.size() < size) text += pieces[rng() % pieces.size()];
        // Most texts get one byte changed anywhere, some a broken sequence planted.
        if (round % 4 != 0 && !text.empty()) {
            text[rng() % text.size()] = static_cast<char>(rng());
        } else if (round % 8 == 0) {
            text.insert(rng() % (text.size() + 1), kBroken[rng() % kBroken.size()]);
        }
        ExpectRule(text, "round " + std::to_string(round));
    }
}

INSTANTIATE_TEST_SUITE_P(Kernels, Utf8CopyTest, ::testing::ValuesIn(testing::kAllKernels),
                         KernelTestName());

}  // namespace
}  // namespace kowabi
