// Character references read alike in the window and in kowabi-decode --to-utf8: what the edit
// shows (and copies to other programs) for a document of characters and references is what
// the converter writes, in parts of any size, and references stay text when turned off.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "convert/utf8_converter.h"
#include "platform/codec/edit_codec.h"
#include "platform/codec/edit_units.h"
#include "tests/edit/code_page_documents.h"

namespace kowabi::testing {
namespace {

// Characters each page holds, in its bytes, and references: nothing that shows as a mark.
std::string RandomText(std::mt19937& rng, int codePage) {
    static const char* const kHeld932[] = {"a", " ", "\x93\xFA", "\x96\xEC", "&", "&#", "#1;"};
    static const char* const kHeld20932[] = {"a", " ", "\xC6\xFC", "\xCC\xEE", "&", "&#", "#1;"};
    std::string out;
    const int pieces = std::uniform_int_distribution<int>(0, 24)(rng);
    for (int i = 0; i < pieces; ++i) {
        if (rng() % 2 == 0) {
            out += RandomReference(rng);
            if (!out.empty() && out.back() == '\r') out.back() = 'x';  // no lone CR
            continue;
        }
        const auto& held = codePage == 932 ? kHeld932 : kHeld20932;
        out += held[rng() % std::size(held)];
    }
    return out;
}

std::string Shown(int codePage, bool references, const std::string& bytes) {
    const codec::EditCodec codec(codePage, references);
    return codec::EditCodec(65001).FromEdit(codec::CleanText(codec, codec.ToEdit(bytes))).bytes;
}

std::string Converted(int codePage, bool references, const std::string& bytes, std::mt19937& rng) {
    Utf8Converter converter(codePage, references);
    std::string out;
    for (size_t at = 0; at < bytes.size();) {
        const size_t n = rng() % 12;
        converter.Convert(std::string_view(bytes).substr(at, n), out);
        at += n;
    }
    converter.Finish(out);
    return out;
}

TEST(ReferencesAgree, TheWindowShowsWhatTheConverterWrites) {
    std::mt19937 rng(16);
    for (const int codePage : {932, 20932}) {
        for (const bool references : {true, false}) {
            for (int n = 0; n < 3000; ++n) {
                const std::string bytes = RandomText(rng, codePage);
                ASSERT_EQ(Converted(codePage, references, bytes, rng),
                          Shown(codePage, references, bytes))
                    << codePage << " " << references << ": " << bytes;
            }
        }
    }
}

TEST(ReferencesAgree, TheConverterCountsTheReferencesItWrote) {
    Utf8Converter converter(932, true);
    std::string out;
    converter.Convert("&#128104;&#8205;&#128105; &#12354; &#233;", out);
    converter.Finish(out);
    EXPECT_EQ(out, "\U0001F468\u200D\U0001F469 &#12354; é");
    EXPECT_EQ(converter.References(), 4u);
}

}  // namespace
}  // namespace kowabi::testing
