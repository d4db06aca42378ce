// The UTF-8 converter of kowabi-decode --to-utf8: for any bytes, in each document code page,
// with character references shown as characters or kept, the output is valid UTF-8, and
// converting in parts of any size (the cuts taken from the input itself) gives what converting
// it whole gives, the counts included: a character or a run of references a cut splits waits
// for the next part. Whole, it gives the bytes and counts of the byte-at-a-time reference loop.

#include <cstdint>
#include <string>
#include <string_view>

#include "convert/utf8_converter.h"
#include "fuzz/fuzz_check.h"
#include "fuzz/fuzz_input.h"
#include "tests/convert/scalar_utf8_converter.h"

namespace {

using kowabi::fuzz::ValidUtf8;

using kowabi::Utf8Converter;

void CheckPage(int codePage, bool references, std::string_view cuts, std::string_view text) {
    Utf8Converter whole(codePage, references);
    std::string expected;
    whole.Convert(text, expected);
    whole.Finish(expected);
    KOWABI_FUZZ_CHECK(ValidUtf8(expected));

    kowabi::testing::ScalarUtf8Converter reference(codePage, references);
    std::string slow(Utf8Converter::MaxOutput(text.size()) + 64, '\0');
    char* end = reference.Convert(text, slow.data());
    slow.resize(static_cast<size_t>(reference.Finish(end) - slow.data()));
    KOWABI_FUZZ_CHECK(slow == expected);
    KOWABI_FUZZ_CHECK(reference.Replaced() == whole.Replaced());
    KOWABI_FUZZ_CHECK(reference.References() == whole.References());

    Utf8Converter parts(codePage, references);
    std::string out;
    size_t at = 0;
    for (size_t k = 0; at < text.size(); ++k) {
        const size_t n = k < cuts.size() ? static_cast<unsigned char>(cuts[k]) % 17 : 64;
        parts.Convert(text.substr(at, n), out);
        at += n;
    }
    parts.Finish(out);
    KOWABI_FUZZ_CHECK(out == expected);
    KOWABI_FUZZ_CHECK(parts.Replaced() == whole.Replaced());
    KOWABI_FUZZ_CHECK(parts.References() == whole.References());
}

}  // namespace

// The first byte says how many of the next bytes give the cuts; the rest is the text.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const auto [cuts, text] = kowabi::fuzz::SplitCuts(data, size);
    for (const int codePage : {932, 65001, 20932}) {
        CheckPage(codePage, false, cuts, text);
        CheckPage(codePage, true, cuts, text);
    }
    return 0;
}
