#pragma once

#include <cstddef>
#include <optional>
#include <span>

namespace kowabi {

// The raw bytes of an open file, read front to back. The platform layer implements it on a file
// descriptor; tests and benchmarks use MemorySource.
class ByteSource {
  public:
    virtual ~ByteSource() = default;
    // Copies up to n bytes into buf and returns how many; 0 means end of input or a read error,
    // after which the source is not asked again.
    virtual size_t Read(char* buf, size_t n) = 0;

    // A source that reads into buffers of its own may lend them instead of copying out of them:
    // the next bytes in place, writable, with `room` more writable bytes just before them for the
    // borrower to put what it still holds in front. Empty at the end of input. A lent buffer
    // stays the borrower's until the second Lend after the one that lent it. nullopt when this
    // source does not lend (it then never will): Read it instead.
    virtual std::optional<std::span<char>> Lend(size_t room) {
        (void)room;
        return std::nullopt;
    }
};

}  // namespace kowabi
