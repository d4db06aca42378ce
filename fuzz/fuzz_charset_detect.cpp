// Charset detection: for any bytes, whole or as a first part, the detector answers one of the
// three code pages, the answer of the reference detector of the tests (written apart from it,
// from the charsets' definitions); a text ending in LF, which cuts no character and no field, is
// read alike whole and as a first part; a `_charset_` line first decides; ASCII is Shift-JIS.

#include <cstdint>
#include <string>
#include <string_view>

#include "convert/charset_detect.h"
#include "fuzz/fuzz_check.h"
#include "tests/convert/charset_reference.h"

namespace {

using kowabi::DetectCodePage;
using kowabi::TextExtent;

bool IsAscii(std::string_view text) {
    for (unsigned char b : text)
        if (b >= 0x80) return false;
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    for (const TextExtent extent : {TextExtent::kWhole, TextExtent::kFirstPart}) {
        const int found = DetectCodePage(text, extent);
        KOWABI_FUZZ_CHECK(found == kowabi::kCodePageShiftJis || found == kowabi::kCodePageUtf8 ||
                          found == kowabi::kCodePageEucJp);
        KOWABI_FUZZ_CHECK(found == kowabi::reference::DetectCodePage(text, extent));
    }
    if (!text.empty() && text.back() == '\n') {
        KOWABI_FUZZ_CHECK(DetectCodePage(text, TextExtent::kWhole) ==
                          DetectCodePage(text, TextExtent::kFirstPart));
    }
    if (IsAscii(text) && text.find("_charset_=") == text.npos)
        KOWABI_FUZZ_CHECK(DetectCodePage(text) == kowabi::kCodePageShiftJis);
    const std::string named = "_charset_=euc-JP\r\n" + std::string(text);
    KOWABI_FUZZ_CHECK(DetectCodePage(named) == kowabi::kCodePageEucJp);
    return 0;
}
