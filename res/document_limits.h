// How the loaders read: fgets-sized pieces, and a document that stops growing past a limit.
#pragma once

#include <cstddef>

namespace kowabi {
inline constexpr std::size_t kReadBufferSize = 1024;
inline constexpr std::size_t kMaxDocumentBytes = 28000;  // loading stops once the text is longer
}  // namespace kowabi
