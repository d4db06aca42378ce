// The longest start of some bytes that is whole, valid UTF-8, copied: the converter's fast path
// for UTF-8 text.
#pragma once

#include <cstddef>

#include "convert/vector_kernel.h"

namespace kowabi {

// Copies to out the longest start of [p, p + n) made of ASCII and whole sequences that
// charset::Utf8Sequence takes, and returns its length: it ends at the end, or before the first
// byte that starts no valid sequence or starts one that the end cuts. out has room for n bytes.
// Vector kernels check a block at a time and skip blocks of ASCII; each gives the scalar one's
// result.
std::size_t CopyValidUtf8(const unsigned char* p, std::size_t n, char* out,
                          VectorKernel kernel = BestVectorKernel());

}  // namespace kowabi
