/*
 * Asks iconv about one character at a time. Convert runs a complete conversion, and DecodeOne and
 * EncodeOne build on it, accepting a result only when it has the size they expect.
 */
#include "platform/codec/tables/iconv_probe.h"

#include <cerrno>
#include <cstring>

#include "platform/codec/tables/code_page_arrays.h"

namespace kowabi::codec {

Iconv::Iconv(const std::string& to, const std::string& from)
    : cd_(iconv_open(to.c_str(), from.c_str())) {}

Iconv::~Iconv() {
    if (ok()) iconv_close(cd_);
}

bool Iconv::Convert(const void* in, size_t inLen, unsigned char* out, size_t outCap,
                    size_t* outLen) {
    // Drops whatever state an earlier, perhaps failed, conversion left, so one descriptor can
    // serve many independent probes.
    iconv(cd_, nullptr, nullptr, nullptr, nullptr);
    char* ip = const_cast<char*>(static_cast<const char*>(in));
    char* op = reinterpret_cast<char*>(out);
    size_t ol = outCap;
    if (iconv(cd_, &ip, &inLen, &op, &ol) == static_cast<size_t>(-1) || inLen != 0) return false;
    // Flush any shift state, so a stateful page cannot hide output.
    if (iconv(cd_, nullptr, nullptr, &op, &ol) == static_cast<size_t>(-1)) return false;
    *outLen = outCap - ol;
    return true;
}

Probe DecodeOne(Iconv& dec, const unsigned char* bytes, size_t len, char16_t* out) {
    unsigned char u[16];
    size_t n = 0;
    // EINVAL is iconv's sign that the input stops inside a character, which is how a lead byte on
    // its own is told from a wrong one.
    if (!dec.Convert(bytes, len, u, sizeof u, &n))
        return errno == EINVAL ? Probe::kIncomplete : Probe::kInvalid;
    // The buffer has room for four UTF-32 units, so bytes that decode to two characters give n = 8
    // and are refused here.
    if (n != 4) return Probe::kInvalid;
    const char32_t c = u[0] | u[1] << 8 | u[2] << 16 | char32_t(u[3]) << 24;
    // Characters outside the BMP (none in these pages) count as invalid: shown as marks.
    if (c >= CodePageArrays::kNoChar) return Probe::kInvalid;
    *out = static_cast<char16_t>(c);
    return Probe::kChar;
}

size_t EncodeOne(Iconv& enc, char32_t c, unsigned char* out, size_t cap) {
    const unsigned char in[4] = {static_cast<unsigned char>(c), static_cast<unsigned char>(c >> 8),
                                 static_cast<unsigned char>(c >> 16),
                                 static_cast<unsigned char>(c >> 24)};
    // Larger than the caller's buffer may be: with cap 2, a three-byte result arrives whole and is
    // refused, and out stays untouched.
    unsigned char written[8];
    size_t n = 0;
    if (!enc.Convert(in, sizeof in, written, sizeof written, &n) || n == 0 || n > cap) return 0;
    std::memcpy(out, written, n);
    return n;
}

}  // namespace kowabi::codec
