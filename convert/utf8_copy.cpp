/*
 * Copies the longest valid UTF-8 prefix of a buffer. CopyValidUtf8 picks a kernel for this
 * machine, and CopyScalar holds the byte-by-byte rule. The vector kernels end in CopyScalar too,
 * for the tail and for the exact place to stop.
 */
#include "convert/utf8_copy.h"

#include <cstdint>
#include <cstring>

#include "charsets/utf8_sequence.h"
#include "convert/utf8_copy_body.h"

namespace kowabi {
namespace utf8_copy {

std::size_t CopyScalar(const unsigned char* p, std::size_t from, std::size_t n, char* out) {
    std::size_t i = from;
    while (i < n) {
        // Eight ASCII bytes go in one step when no top bit is set. With n = 20 and all ASCII, two
        // words cover 0 to 15 and the single-byte branch copies 16 to 19.
        if (i + 8 <= n) {
            std::uint64_t v;
            std::memcpy(&v, p + i, 8);
            if ((v & 0x8080808080808080u) == 0) {
                std::memcpy(out + i, &v, 8);
                i += 8;
                continue;
            }
        }
        if (p[i] < 0x80) {
            out[i] = static_cast<char>(p[i]);
            ++i;
            continue;
        }
        const int len = charset::Utf8Sequence(p + i, n - i);
        // An invalid sequence and one cut by n both stop here, so i stays on the lead byte.
        if (len <= 0) break;
        std::memcpy(out + i, p + i, static_cast<std::size_t>(len));
        i += static_cast<std::size_t>(len);
    }
    return i;
}

}  // namespace utf8_copy

std::size_t CopyValidUtf8(const unsigned char* p, std::size_t n, char* out, VectorKernel kernel) {
    // Running instructions the CPU lacks would fault, so an unsupported choice becomes the scalar
    // loop.
    if (!VectorKernelSupported(kernel)) kernel = VectorKernel::kScalar;
    switch (kernel) {
#if defined(__x86_64__) || defined(__i386__)
        case VectorKernel::kSsse3:
            return utf8_copy::CopySsse3(p, n, out);
        case VectorKernel::kAvx2:
            return utf8_copy::CopyAvx2(p, n, out);
        case VectorKernel::kAvx512:
            return utf8_copy::CopyAvx512(p, n, out);
#endif
        default:
            return utf8_copy::CopyScalar(p, 0, n, out);
    }
}

}  // namespace kowabi
