#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <deque>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "convert/byte_source.h"

namespace kowabi::testing {

// A source that lends buffers of its own, of at most maxPerLend bytes each (0: no limit), with
// the room asked for in front of them. A buffer given back (at the second Lend after it) is
// overwritten with 0xEE, so a borrower that still read it would show it.
class LendingSource : public ByteSource {
  public:
    explicit LendingSource(std::string_view data, size_t maxPerLend = 0)
        : rest_(data), maxPerLend_(maxPerLend) {}

    size_t Read(char*, size_t) override {
        ADD_FAILURE() << "read from a source that lends";
        return 0;
    }

    std::optional<std::span<char>> Lend(size_t room) override {
        if (lent_.size() >= 2) {
            std::vector<char>& back = lent_[lent_.size() - 2];
            std::fill(back.begin(), back.end(), '\xEE');
        }
        if (lent_.size() > 2) lent_.pop_front();
        size_t n = rest_.size();
        if (maxPerLend_ != 0) n = std::min(n, maxPerLend_);
        std::vector<char>& buffer = lent_.emplace_back(room + n, '\xEE');
        std::memcpy(buffer.data() + room, rest_.data(), n);
        rest_.remove_prefix(n);
        return std::span<char>(buffer.data() + room, n);
    }

  private:
    std::string_view rest_;
    size_t maxPerLend_;
    std::deque<std::vector<char>> lent_;
};

}  // namespace kowabi::testing
