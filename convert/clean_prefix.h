// The scan that decides how much of the raw bytes held may be decoded as one block.
#pragma once

#include <cstddef>

#include "convert/vector_kernel.h"

namespace kowabi::text_mode {

// The length of the start of [s, s + n) that holds no NUL and no CR followed by a CR: the
// first NUL, or the first CR of the first CR CR, ends it. Every kernel gives the same length.
std::size_t CleanPrefix(const char* s, std::size_t n, VectorKernel kernel = BestVectorKernel());

}  // namespace kowabi::text_mode
