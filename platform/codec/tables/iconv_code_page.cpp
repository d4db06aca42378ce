#include "platform/codec/tables/iconv_code_page.h"

#include <iconv.h>

#include <cerrno>
#include <string>

namespace kowabi::codec {
namespace {

// One iconv descriptor, closed when it goes.
class Iconv {
  public:
    Iconv(const std::string& to, const std::string& from)
        : cd_(iconv_open(to.c_str(), from.c_str())) {}
    ~Iconv() {
        if (ok()) iconv_close(cd_);
    }
    Iconv(const Iconv&) = delete;
    Iconv& operator=(const Iconv&) = delete;

    bool ok() const { return cd_ != reinterpret_cast<iconv_t>(-1); }

    // Converts all of in; false when iconv refuses. errno tells why.
    bool Convert(const void* in, size_t inLen, unsigned char* out, size_t outCap, size_t* outLen) {
        iconv(cd_, nullptr, nullptr, nullptr, nullptr);
        char* ip = const_cast<char*>(static_cast<const char*>(in));
        char* op = reinterpret_cast<char*>(out);
        size_t ol = outCap;
        if (iconv(cd_, &ip, &inLen, &op, &ol) == static_cast<size_t>(-1) || inLen != 0)
            return false;
        // Flush any shift state, so a stateful page cannot hide output.
        if (iconv(cd_, nullptr, nullptr, &op, &ol) == static_cast<size_t>(-1)) return false;
        *outLen = outCap - ol;
        return true;
    }

  private:
    iconv_t cd_;
};

enum class Probe { kChar, kIncomplete, kInvalid };

// Decodes bytes that must make exactly one BMP character.
Probe DecodeOne(Iconv& dec, const unsigned char* bytes, size_t len, char16_t* out) {
    unsigned char u[16];
    size_t n = 0;
    if (!dec.Convert(bytes, len, u, sizeof u, &n))
        return errno == EINVAL ? Probe::kIncomplete : Probe::kInvalid;
    if (n != 4) return Probe::kInvalid;
    const char32_t c = u[0] | u[1] << 8 | u[2] << 16 | char32_t(u[3]) << 24;
    // Characters outside the BMP (none in these pages) count as invalid: shown as marks.
    if (c >= CodePageArrays::kNoChar) return Probe::kInvalid;
    *out = static_cast<char16_t>(c);
    return Probe::kChar;
}

// Encodes one character into one or two bytes, or kNoBytes.
CharBytes EncodeOne(Iconv& enc, char32_t c) {
    const unsigned char in[4] = {static_cast<unsigned char>(c), static_cast<unsigned char>(c >> 8),
                                 static_cast<unsigned char>(c >> 16),
                                 static_cast<unsigned char>(c >> 24)};
    unsigned char out[8];
    size_t n = 0;
    if (!enc.Convert(in, sizeof in, out, sizeof out, &n)) return CodePageArrays::kNoBytes;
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
        if (!IsSurrogate(c) && c != CodePageArrays::kNoChar) out.encode[c] = EncodeOne(enc, c);
    }
    return true;
}

}  // namespace kowabi::codec
