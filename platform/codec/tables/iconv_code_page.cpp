#include "platform/codec/tables/iconv_code_page.h"

#include <string>

#include "platform/codec/tables/iconv_probe.h"

namespace kowabi::codec {
namespace {

// Encodes one character into one or two bytes, or kNoBytes.
CharBytes EncodePair(Iconv& enc, char32_t c) {
    unsigned char out[2];
    const size_t n = EncodeOne(enc, c, out, sizeof out);
    if (n == 1) return out[0];
    if (n == 2) return static_cast<CharBytes>(out[0] << 8 | out[1]);
    return CodePageArrays::kNoBytes;
}

bool IsSurrogate(char32_t c) {
    return c >= 0xD800 && c <= 0xDFFF;
}

}  // namespace

bool FillFromIconv(int codePage, CodePageArrays& out) {
    out.single.fill(CodePageArrays::kNoChar);
    out.pair.fill(CodePageArrays::kNoChar);
    out.encode.fill(CodePageArrays::kNoBytes);
    const std::string name = "CP" + std::to_string(codePage);
    Iconv dec("UTF-32LE", name);
    Iconv enc(name, "UTF-32LE");
    if (!dec.ok() || !enc.ok()) return false;

    for (int b = 0; b < 256; ++b) {
        const unsigned char one = static_cast<unsigned char>(b);
        if (DecodeOne(dec, &one, 1, &out.single[b]) != Probe::kIncomplete) continue;
        // iconv waits for more: a lead byte. Try every trail.
        for (int t = 0; t < 256; ++t) {
            const unsigned char two[2] = {one, static_cast<unsigned char>(t)};
            DecodeOne(dec, two, 2, &out.pair[b << 8 | t]);
        }
    }
    // Every BMP character, not only the decoded ones: iconv also writes a few characters
    // it never reads back (such as U+301C as 81 60), and those should not become "?".
    for (char32_t c = 0; c < 0x10000; ++c) {
        if (!IsSurrogate(c) && c != CodePageArrays::kNoChar) out.encode[c] = EncodePair(enc, c);
    }
    return true;
}

}  // namespace kowabi::codec
