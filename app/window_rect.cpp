/*
 * Turns the saved window place into a rectangle and back, and does the arithmetic that fits a
 * rectangle to a screen. Parsing refuses the whole text at the first bad number; the other
 * functions check no ranges.
 */
#include "app/window_rect.h"

#include <algorithm>
#include <charconv>

namespace kowabi {

namespace {
// Large enough for any desktop, small enough that sums of them never overflow.
constexpr int kLimit = 1 << 20;
// What must show of the window's top strip to drag it back.
constexpr int kGrip = 32;

// Takes one number off the front of `text`. Unless it is the last, a comma must follow and goes
// too; the last must end the text, so "1,2,3,4," is refused.
std::optional<int> TakeNumber(std::string_view& text, bool last) {
    int value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    if (error != std::errc() || stop == text.data() || value <= -kLimit || value >= kLimit)
        return std::nullopt;
    text.remove_prefix(static_cast<size_t>(stop - text.data()));
    if (last) return text.empty() ? std::optional<int>(value) : std::nullopt;
    if (text.empty() || text.front() != ',') return std::nullopt;
    text.remove_prefix(1);
    return value;
}
}  // namespace

std::optional<RECT> ParseWindowRect(std::string_view text) {
    int values[4];
    for (int i = 0; i < 4; ++i) {
        const std::optional<int> v = TakeNumber(text, i == 3);
        if (!v) return std::nullopt;
        values[i] = *v;
    }
    if (values[2] <= 0 || values[3] <= 0) return std::nullopt;
    // "10,20,800,600" gives left 10, top 20, right 810, bottom 620.
    return RECT{values[0], values[1], values[0] + values[2], values[1] + values[3]};
}

std::string FormatWindowRect(const RECT& r) {
    return std::to_string(r.left) + ',' + std::to_string(r.top) + ',' +
           std::to_string(r.right - r.left) + ',' + std::to_string(r.bottom - r.top);
}

bool IsReachable(const RECT& window, const RECT& screen) {
    // The overlap, negative when the window lies beside the screen. With the screen's right edge
    // at 1920, a wide window starting at 1888 shows 32 and passes; at 1889 it fails.
    const int left = std::max(window.left, screen.left);
    const int right = std::min(window.right, screen.right);
    const bool topOnScreen = window.top >= screen.top && window.top + kGrip <= screen.bottom;
    return topOnScreen && right - left >= kGrip;
}

RECT AtLeast(const RECT& window, int minWidth, int minHeight) {
    const int width = std::max(window.right - window.left, minWidth);
    const int height = std::max(window.bottom - window.top, minHeight);
    return {window.left, window.top, window.left + width, window.top + height};
}

RECT CentredOn(const RECT& screen, int width, int height) {
    // A window larger than the screen would get a negative margin; zero keeps its top left corner
    // on the screen.
    const int left = screen.left + std::max((screen.right - screen.left - width) / 2, 0);
    const int top = screen.top + std::max((screen.bottom - screen.top - height) / 2, 0);
    return {left, top, left + width, top + height};
}

}  // namespace kowabi
