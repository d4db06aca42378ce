// The profile's INI text: for any text and any names and value a line can hold, setting a key
// makes it read back as its value (trimmed), leaves every other key as it read before, and
// setting it again to the same value changes nothing.

#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz/fuzz_check.h"
#include "platform/files/profile_text.h"

namespace {

using kowabi::ProfileValue;
using kowabi::ProfileWithValue;

std::string_view Trimmed(std::string_view s) {
    const size_t first = s.find_first_not_of(" \t");
    if (first == s.npos) return {};
    return s.substr(first, s.find_last_not_of(" \t") + 1 - first);
}

bool SameName(std::string_view a, std::string_view b) {
    a = Trimmed(a);
    b = Trimmed(b);
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'A' && x <= 'Z') x = static_cast<char>(x + 32);
        if (y >= 'A' && y <= 'Z') y = static_cast<char>(y + 32);
        if (x != y) return false;
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzedDataProvider in(data, size);
    const std::string section = in.ConsumeRandomLengthString(16);
    const std::string key = in.ConsumeRandomLengthString(16);
    const std::string value = in.ConsumeRandomLengthString(32);
    const std::string otherSection = in.ConsumeRandomLengthString(16);
    const std::string otherKey = in.ConsumeRandomLengthString(16);
    const std::string text = in.ConsumeRemainingBytesAsString();

    (void)kowabi::ProfileInt(ProfileValue(text, section, key).value_or(""));
    if (!kowabi::ProfileLineHolds(section, key, value)) return 0;
    const std::string written = ProfileWithValue(text, section, key, value);
    KOWABI_FUZZ_CHECK(ProfileValue(written, section, key) == Trimmed(value));
    if (!SameName(section, otherSection) || !SameName(key, otherKey)) {
        KOWABI_FUZZ_CHECK(ProfileValue(written, otherSection, otherKey) ==
                          ProfileValue(text, otherSection, otherKey));
    }
    KOWABI_FUZZ_CHECK(ProfileWithValue(written, section, key, value) == written);
    return 0;
}
