/*
 * Carries line positions across a change of text. FollowChange finds one changed span by comparing
 * the two texts, keeps, shifts or drops each position, then has KeepLineStarts drop those that no
 * longer follow a CR LF.
 */
#include "platform/headless/aid_lines.h"

#include <algorithm>
#include <cstddef>

namespace kowabi::headless {

void FollowChange(std::vector<int>& ends, std::string_view before, std::string_view after) {
    if (ends.empty() || before == after) return;
    // The change is what lies between the longest common start and the longest common end.
    const std::size_t shorter = std::min(before.size(), after.size());
    std::size_t prefix = 0;
    while (prefix < shorter && before[prefix] == after[prefix]) ++prefix;
    // The bound below keeps a byte from counting in both ends. Example: "a\r\nb\r\nc" becoming
    // "a\r\nc" gives prefix 3 and suffix 1, so the change is bytes 3 to 6 and the shift is -3;
    // position 3 goes with its removed line, and 6 becomes 3.
    std::size_t suffix = 0;
    while (suffix < shorter - prefix &&
           before[before.size() - 1 - suffix] == after[after.size() - 1 - suffix])
        ++suffix;
    const auto changeStart = static_cast<int>(prefix);
    const auto changeEnd = static_cast<int>(before.size() - suffix);
    const int shift = static_cast<int>(after.size()) - static_cast<int>(before.size());
    // A line removed from its start on, with its line break, takes its end along.
    const bool linesRemoved = before.substr(prefix, before.size() - suffix - prefix).find("\r\n") !=
                              std::string_view::npos;
    std::vector<int> moved;
    for (const int end : ends) {
        if (end < changeStart || (end == changeStart && !linesRemoved)) {
            moved.push_back(end);
        } else if (end >= changeEnd) {
            moved.push_back(end + shift);
        }
    }
    moved.erase(std::unique(moved.begin(), moved.end()), moved.end());
    KeepLineStarts(moved, after);
    ends.swap(moved);
}

void KeepLineStarts(std::vector<int>& ends, std::string_view text) {
    const auto isLineStart = [text](int end) {
        const auto at = static_cast<std::size_t>(end);
        // The test for 2 comes first, so at - 2 cannot wrap below zero.
        return end >= 2 && at < text.size() && text.substr(at - 2, 2) == "\r\n";
    };
    std::erase_if(ends, [&](int end) { return !isLineStart(end); });
}

}  // namespace kowabi::headless
