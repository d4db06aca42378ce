#pragma once

// A window's events that nobody listens to: for tests that drive a peer or a control
// directly and look only at what it shows.

#include <string>
#include <vector>

#include "platform/backend.h"

namespace kowabi::testing {

struct QuietEvents : WindowEvents {
    void RawCommand(int) override {}
    bool RawKey(int) override { return false; }
    void RawCloseRequest() override {}
    void RawResize(unsigned, int, int) override {}
    void RawPaint() override {}
    void RawDrop(std::vector<std::string>) override {}
};

}  // namespace kowabi::testing
