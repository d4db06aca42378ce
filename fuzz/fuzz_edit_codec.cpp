// The code page boundary of the edit: any bytes without NUL come back exactly from
// FromEdit(ToEdit(bytes)), and ToEdit writes nothing the edit would change on its way in or
// out (a CR, the separators and frame marks it turns into line breaks, a no-break space it
// reads back as a space, a broken surrogate). FromEdit also takes any text without harm.

#include <QString>
#include <cstdint>
#include <string>

#include "fuzz/fuzz_check.h"
#include "platform/qt/edit_codec.h"

namespace {

bool ChangedByEdit(char16_t c) {
    return c == u'\0' || c == u'\r' || c == 0x00A0 || c == 0x2028 || c == 0x2029 || c == 0xFDD0 ||
           c == 0xFDD1;
}

void CheckRoundTrip(const kowabi::qt::EditCodec& codec, const std::string& bytes) {
    const QString text = codec.ToEdit(bytes);
    KOWABI_FUZZ_CHECK(text.isValidUtf16());
    for (QChar c : text) KOWABI_FUZZ_CHECK(!ChangedByEdit(c.unicode()));
    KOWABI_FUZZ_CHECK(codec.FromEdit(text) == bytes);
}

std::string WithoutNul(std::string s) {
    std::erase(s, '\0');
    return s;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const kowabi::qt::EditCodec codec(932);
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    CheckRoundTrip(codec, WithoutNul(bytes));

    // The same data as text typed or pasted into the edit: what it reads back as must then
    // survive the trip itself.
    const QString typed = QString::fromUtf16(reinterpret_cast<const char16_t*>(bytes.data()),
                                             static_cast<qsizetype>(size / 2));
    CheckRoundTrip(codec, WithoutNul(codec.FromEdit(typed)));
    return 0;
}
