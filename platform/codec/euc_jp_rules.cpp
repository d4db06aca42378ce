#include "platform/codec/euc_jp_rules.h"

#include <array>
#include <cstdint>
#include <memory>

#include "platform/codec/tables/code_page_arrays.h"
#include "platform/codec/tables/iconv_probe.h"

namespace kowabi::codec {
namespace {

constexpr char16_t kNoChar = CodePageArrays::kNoChar;
constexpr unsigned char kThreeByteLead = 0x8F;  // SS3: JIS X 0212 follows in two bytes

// iconv reads the other bytes 80-9F as C1 controls, which draw nothing: in a document they
// are no text, so they show as marks.
bool IsC1(unsigned char b) {
    return b >= 0x80 && b <= 0x9F;
}

struct EucJpArrays {
    std::array<char16_t, 256> single;
    std::array<char16_t, 65536> pair;    // by lead << 8 | trail
    std::array<char16_t, 65536> triple;  // after 8F, by second << 8 | third
    // By BMP code point: the byte count in the top byte, the bytes below it; 0 for none.
    std::array<std::uint32_t, 65536> encode;
};

// Every byte, pair and 8F triple iconv reads as one character, and every BMP character it
// writes. Other three-byte leads are no part of EUC-JP and stay marks.
std::unique_ptr<EucJpArrays> FromIconv() {
    auto a = std::make_unique<EucJpArrays>();
    a->single.fill(kNoChar);
    a->pair.fill(kNoChar);
    a->triple.fill(kNoChar);
    a->encode.fill(0);
    Iconv dec("UTF-32LE", "EUC-JP");
    Iconv enc("EUC-JP", "UTF-32LE");
    if (!dec.ok() || !enc.ok()) return a;
    for (int b = 0; b < 256; ++b) {
        unsigned char bytes[3] = {static_cast<unsigned char>(b), 0, 0};
        if (DecodeOne(dec, bytes, 1, &a->single[b]) != Probe::kIncomplete) {
            if (IsC1(bytes[0])) a->single[b] = kNoChar;
            continue;
        }
        for (int t = 0; t < 256; ++t) {
            bytes[1] = static_cast<unsigned char>(t);
            if (DecodeOne(dec, bytes, 2, &a->pair[b << 8 | t]) != Probe::kIncomplete ||
                b != kThreeByteLead)
                continue;
            for (int u = 0; u < 256; ++u) {
                bytes[2] = static_cast<unsigned char>(u);
                DecodeOne(dec, bytes, 3, &a->triple[t << 8 | u]);
            }
        }
    }
    for (char32_t c = 0; c < 0xFFFF; ++c) {
        if (c >= 0xD800 && c <= 0xDFFF) continue;
        unsigned char out[3];
        const size_t n = EncodeOne(enc, c, out, sizeof out);
        std::uint32_t packed = 0;
        for (size_t i = 0; i < n; ++i) packed = packed << 8 | out[i];
        if (n > 0) a->encode[c] = static_cast<std::uint32_t>(n) << 24 | packed;
    }
    return a;
}

class EucJp final : public CodePageRules {
  public:
    EucJp() : a_(FromIconv()) {}

    size_t Decode(const unsigned char* p, const unsigned char* end, char32_t* c) const override {
        const size_t left = static_cast<size_t>(end - p);
        char16_t found = kNoChar;
        size_t length = 0;
        if (p[0] == kThreeByteLead) {
            if (left >= 3) found = a_->triple[p[1] << 8 | p[2]];
            length = 3;
        } else if (left >= 2 && a_->pair[p[0] << 8 | p[1]] != kNoChar) {
            found = a_->pair[p[0] << 8 | p[1]];
            length = 2;
        } else {
            found = a_->single[p[0]];
            length = 1;
        }
        if (found == kNoChar) return 0;
        *c = found;
        return length;
    }

    Encoded Encode(char32_t c) const override {
        Encoded out;
        if (c >= a_->encode.size()) return out;
        const std::uint32_t packed = a_->encode[c];
        out.size = packed >> 24;
        for (size_t i = 0; i < out.size; ++i)
            out.bytes[i] = static_cast<unsigned char>(packed >> (8 * (out.size - 1 - i)));
        return out;
    }

    size_t MarkedBytes() const override { return 3; }

  private:
    std::unique_ptr<const EucJpArrays> a_;
};

}  // namespace

const CodePageRules& EucJpRules() {
    static const EucJp rules;  // built once, by the first caller; others wait for it
    return rules;
}

}  // namespace kowabi::codec
