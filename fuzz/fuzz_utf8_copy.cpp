// The UTF-8 check and copy: every kernel this machine runs stops where the scalar rule
// (charsets/utf8_sequence.h) stops, and copies exactly the bytes before that.

#include <cstdint>
#include <cstring>
#include <string>

#include "charsets/utf8_sequence.h"
#include "convert/utf8_copy.h"
#include "fuzz/fuzz_check.h"

namespace {

using kowabi::VectorKernel;

std::size_t RuleValidPrefix(const unsigned char* p, std::size_t n) {
    std::size_t i = 0;
    while (i < n) {
        const int len = p[i] < 0x80 ? 1 : kowabi::charset::Utf8Sequence(p + i, n - i);
        if (len <= 0) break;
        i += static_cast<std::size_t>(len);
    }
    return i;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::size_t valid = RuleValidPrefix(data, size);
    for (const VectorKernel kernel : {VectorKernel::kScalar, VectorKernel::kSsse3,
                                      VectorKernel::kAvx2, VectorKernel::kAvx512}) {
        if (!kowabi::VectorKernelSupported(kernel)) continue;
        std::string out(size, '\0');
        const std::size_t copied = kowabi::CopyValidUtf8(data, size, out.data(), kernel);
        KOWABI_FUZZ_CHECK(copied == valid);
        KOWABI_FUZZ_CHECK(std::memcmp(out.data(), data, copied) == 0);
    }
    return 0;
}
