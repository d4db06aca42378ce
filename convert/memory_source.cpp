/*
 * Hands out a caller's bytes front to back without owning them, so they must outlive the source;
 * Read returns 0 once they run out.
 */
#include "convert/memory_source.h"

#include <algorithm>
#include <cstring>

namespace kowabi {

MemorySource::MemorySource(std::string_view data, size_t maxPerRead)
    : rest_(data), maxPerRead_(maxPerRead) {}

size_t MemorySource::Read(char* buf, size_t n) {
    if (maxPerRead_ != 0) n = std::min(n, maxPerRead_);
    n = std::min(n, rest_.size());
    if (n != 0) std::memcpy(buf, rest_.data(), n);
    rest_.remove_prefix(n);
    return n;
}

}  // namespace kowabi
