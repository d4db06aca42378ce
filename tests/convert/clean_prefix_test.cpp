// Each kernel's scan for the end of a clean block stops where the byte-at-a-time rule stops.

#include "convert/clean_prefix.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/convert/decoder_kernels.h"

namespace kowabi {
namespace {

using testing::KernelTest;
using testing::KernelTestName;

std::size_t RuleCleanPrefix(const std::string& s) {
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '\0' || (s[i] == '\r' && i + 1 < s.size() && s[i + 1] == '\r')) return i;
    }
    return s.size();
}

class CleanPrefixTest : public KernelTest {};

TEST_P(CleanPrefixTest, StopsAtTheFirstNulOrCrCrAtEveryOffset) {
    // Bytes that end a block, bytes that come close to it (a lone CR, CR LF, LF CR), each at
    // every offset of two blocks and with every length after it.
    for (const std::string& planted :
         {std::string(1, '\0'), std::string("\r\r"), std::string("\r\n\r"), std::string("\r"),
          std::string("\n\r\n"), std::string("\r\0", 2), std::string("\r\r\r")}) {
        for (std::size_t at = 0; at <= 140; ++at) {
            std::string text(at, 'x');
            for (std::size_t i = 0; i < at; i += 7) text[i] = i % 2 ? '\r' : '\n';
            text += planted + std::string(70, 'y');
            for (std::size_t end = at; end <= text.size(); ++end) {
                const std::string s = text.substr(0, end);
                ASSERT_EQ(text_mode::CleanPrefix(s.data(), s.size(), GetParam()),
                          RuleCleanPrefix(s))
                    << "at " << at << " of " << end;
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Kernels, CleanPrefixTest, ::testing::ValuesIn(testing::kAllKernels),
                         KernelTestName());

}  // namespace
}  // namespace kowabi
