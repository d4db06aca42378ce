// A UTF-8 text in another charset, by the system's iconv, for tests that need the same text in
// several encodings.
#pragma once

#include <iconv.h>

#include <optional>
#include <string>
#include <string_view>

namespace kowabi::testing {

// The text in `charset` ("CP932", "EUC-JP-MS"), or nothing when iconv cannot write all of it.
inline std::optional<std::string> FromUtf8(std::string_view utf8, const char* charset) {
    iconv_t cd = iconv_open(charset, "UTF-8");
    if (cd == reinterpret_cast<iconv_t>(-1)) return std::nullopt;
    std::string out(utf8.size() * 4 + 16, '\0');
    char* in = const_cast<char*>(utf8.data());
    size_t inLeft = utf8.size();
    char* o = out.data();
    size_t outLeft = out.size();
    const bool ok = iconv(cd, &in, &inLeft, &o, &outLeft) != static_cast<size_t>(-1);
    iconv_close(cd);
    if (!ok || inLeft != 0) return std::nullopt;
    out.resize(out.size() - outLeft);
    return out;
}

}  // namespace kowabi::testing
