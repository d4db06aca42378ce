#pragma once

#include <cstddef>
#include <string_view>

#include "convert/byte_source.h"

namespace kowabi {

// A ByteSource over bytes in memory. A limit on the bytes per Read lets tests show that the
// places where raw reads end change nothing.
class MemorySource : public ByteSource {
  public:
    explicit MemorySource(std::string_view data, size_t maxPerRead = 0);
    size_t Read(char* buf, size_t n) override;

  private:
    std::string_view rest_;
    size_t maxPerRead_;  // 0: no limit
};

}  // namespace kowabi
