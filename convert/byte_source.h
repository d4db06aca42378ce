#pragma once

#include <cstddef>

namespace kowabi {

// The raw bytes of an open file, read front to back. The platform layer implements it on a file
// descriptor; tests and benchmarks use MemorySource.
class ByteSource {
  public:
    virtual ~ByteSource() = default;
    // Copies up to n bytes into buf and returns how many; 0 means end of input or a read error,
    // after which the source is not asked again.
    virtual size_t Read(char* buf, size_t n) = 0;
};

}  // namespace kowabi
