/*
 * Checks the form decoder against a table of raw inputs paired with the exact bytes they must
 * decode to. Each kernel runs the whole table with the case shifted by a leading field, cut in two
 * at every place, and fed one byte at a time, so neither position nor feed size may alter the
 * output. The tests outside the table follow what one decoder carries from call to call: a held
 * escape, a CR whose LF may still come, and the length of the open field. They append to one
 * string, so each expectation covers everything decoded into it so far.
 */
#include "convert/form_decoder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>

#include "tests/convert/decoder_kernels.h"

namespace kowabi {
namespace {

using testing::DecodeFeeds;
using testing::DecodeWhole;
using testing::SupportedKernels;

// Views rather than C strings, so that a case can hold a NUL byte when its length is given.
struct Case {
    const char* name;
    std::string_view in;
    std::string_view out;
};

// Whole inputs and what they decode to, the end of input included.
const Case kCases[] = {
    {"empty input", "", ""},
    {"two fields", "a=1&b=2\n", "a=1\r\nb=2\r\n"},
    {"no final line end", "a=1&b=2", "a=1\r\nb=2\r\n\r\n"},
    {"empty field between", "a=1&&b=2\n", "a=1\r\n\r\nb=2\r\n"},
    {"'&' at line end", "a=1&\n", "a=1\r\n\r\n"},
    {"empty line", "a=1\n\nb=2\n", "a=1\r\n\r\nb=2\r\n"},
    {"spaces", "a+b\tc%20d\n", "a b c d\r\n"},
    {"escaped separators stay in the field", "a=%2B%26b%3D\n", "a=+&b=\r\n"},
    // 93 FA 96 7B: "日本" in Shift-JIS
    {"Shift-JIS escapes", "n=%93%FA%96%7B\n", "n=\x93\xFA\x96\x7B\r\n"},
    // E3 81 82: "あ" in UTF-8, copied as bytes
    {"lower-case hex", "%e3%81%82%aB\n", "\xE3\x81\x82\xAB\r\n"},
    // 82 A0: "あ" in Shift-JIS, unescaped
    {"high bytes unchanged", "v=\x82\xA0\xFF\n", "v=\x82\xA0\xFF\r\n"},
    {"'%' before a field end", "%&x\n", "%\r\nx\r\n"},
    {"'%' before a line end", "a%\nb%4\n", "a%\r\nb%4\r\n"},
    {"bad second digit", "%4G\n", "%4G\r\n"},
    {"bad first digit", "%G4\n", "%G4\r\n"},
    {"'%' starts the next escape", "%%41%4%42\n", "%A%4B\r\n"},
    {"'%' at the very end", "a%", "a%\r\n\r\n"},
    {"one digit at the very end", "a%4", "a%4\r\n\r\n"},
    {"only a '%'", "%", "%\r\n\r\n"},
    {"%00 kept", "%00%000\n", "%00%000\r\n"},
    {"%0 before an escape", "%0%41\n", "%0A\r\n"},
    {"escaped CR LF inside a field", "m=a%0D%0Ab\n", "m=a\r\nb\r\n"},
    {"lone CR ends the field", "a=1\rb=2\n", "a=1\r\nb=2\r\n"},
    {"CR LF is one line end", "a\r\nb\r\n", "a\r\nb\r\n"},
    {"CR CR is two", "a\r\rb\n", "a\r\n\r\nb\r\n"},
    {"LF CR is two", "a\n\rb\n", "a\r\n\r\nb\r\n"},
    {"CR then '&'", "a\r&b\n", "a\r\n\r\nb\r\n"},
    {"CR at the very end", "a\r", "a\r\n"},
    {"NUL byte copied", std::string_view("a\0b\n", 4), std::string_view("a\0b\r\n", 5)},
};

// A field put before each case moves it to every position of a vector step.
std::string Padding(size_t n) {
    // The closing '&' ends this field, so the case behind it starts as a fresh field, at offset n
    // + 3.
    return "p=" + std::string(n, 'y') + "&";
}

TEST(FormDecoderTest, TestsCoverTheKernelInUse) {
    auto kernels = SupportedKernels();
    EXPECT_NE(std::find(kernels.begin(), kernels.end(), FormDecoder::Best()), kernels.end());
}

using FormDecoderKernelTest = testing::KernelTest;
// All four kernels are listed even where the processor lacks one; KernelTest::SetUp skips those.
INSTANTIATE_TEST_SUITE_P(Kernels, FormDecoderKernelTest, ::testing::ValuesIn(testing::kAllKernels),
                         testing::KernelTestName());

TEST_P(FormDecoderKernelTest, DecodesEachCaseAtEveryOffset) {
    const auto kernel = GetParam();
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(DecodeWhole(kernel, c.in), c.out);
        // The case starts at offsets 3 to 72, which covers every position within a 64-byte step.
        for (size_t pad = 0; pad < 70; ++pad) {
            std::string in = Padding(pad) + std::string(c.in);
            std::string out = "p=" + std::string(pad, 'y') + "\r\n" + std::string(c.out);
            ASSERT_EQ(DecodeWhole(kernel, in), out) << "padding " << pad;
        }
    }
}

TEST_P(FormDecoderKernelTest, FeedBoundariesChangeNothing) {
    const auto kernel = GetParam();
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        // The first and last cuts make one feed empty; those between split escapes and CR LF
        // pairs.
        for (size_t cut = 0; cut <= c.in.size(); ++cut) {
            EXPECT_EQ(DecodeFeeds(kernel, {c.in.substr(0, cut), c.in.substr(cut)}), c.out)
                << "cut at " << cut;
        }
        std::vector<std::string_view> bytes;
        for (size_t i = 0; i < c.in.size(); ++i) bytes.push_back(c.in.substr(i, 1));
        EXPECT_EQ(DecodeFeeds(kernel, bytes), c.out) << "byte by byte";
    }
}

TEST_P(FormDecoderKernelTest, EmptyFeedsKeepHeldState) {
    // The empty feeds must neither flush the held "%4", which the '1' completes to 'A', nor forget
    // the CR, whose LF would then end a second, empty field.
    EXPECT_EQ(DecodeFeeds(GetParam(), {"a%4", "", "1\r", "", "\nb"}), "aA\r\nb\r\n\r\n");
}

TEST(FormDecoderTest, PendingBytesCountsTheUnfinishedField) {
    FormDecoder decoder;
    std::string out;
    decoder.Decode("a=1&bc", out);
    EXPECT_EQ(out, "a=1\r\nbc");
    EXPECT_EQ(decoder.PendingBytes(), 2u);
    decoder.Decode("d%0D%0A", out);  // decoded CR LF bytes are field text, not an end
    // "bcd" and the two decoded bytes make 5.
    EXPECT_EQ(decoder.PendingBytes(), 5u);
    decoder.Decode("e%4", out);  // the held "%4" is not written yet
    EXPECT_EQ(decoder.PendingBytes(), 6u);
    decoder.Decode("1\r", out);
    EXPECT_EQ(decoder.PendingBytes(), 0u);
    EXPECT_EQ(out, "a=1\r\nbcd\r\neA\r\n");
    decoder.Decode("\n", out);  // the pair of that CR
    EXPECT_EQ(decoder.PendingBytes(), 0u);
    decoder.Finish(out);
    EXPECT_EQ(out, "a=1\r\nbcd\r\neA\r\n");
}

TEST(FormDecoderTest, FinishResetsForTheNextInput) {
    FormDecoder decoder;
    // Were "%4" still held after Finish, the '1' of the next input would complete it to 'A'.
    std::string first;
    decoder.Decode("a=%4", first);
    decoder.Finish(first);
    EXPECT_EQ(first, "a=%4\r\n\r\n");
    std::string second;
    decoder.Decode("1\r", second);
    decoder.Finish(second);
    // The LF therefore ends an empty field of its own, which gives the second CR LF before 'b'.
    decoder.Decode("\nb", second);  // no CR is held over from the last input either
    decoder.Finish(second);
    EXPECT_EQ(second, "1\r\n\r\nb\r\n\r\n");
}

TEST(FormDecoderTest, HeldEscapeFlushedAtFinishCountsAsField) {
    FormDecoder decoder;
    std::string out;
    decoder.Decode("a&%", out);
    // The held '%' is not in the output yet, so the count is 0 although a field has begun; Finish
    // can't rely on that count alone to tell whether a field is open.
    EXPECT_EQ(decoder.PendingBytes(), 0u);
    decoder.Finish(out);
    EXPECT_EQ(out, "a\r\n%\r\n\r\n");
}

}  // namespace
}  // namespace kowabi
