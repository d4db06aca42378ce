// Where the line positions of a document edit's reading aids (submission ends, value lines)
// go when its bytes change: each stays with the line that starts at it, as the window
// system's edit keeps it with its line.
#pragma once

#include <string_view>
#include <vector>

namespace kowabi::headless {

// `before` became `after` by one change. An end before it stays, and so does one at its start
// unless line breaks were removed from there; an end after it moves with the bytes there; an
// end inside what changed is gone, and so is an end that is no longer a line start (its line
// joined the one before).
void FollowChange(std::vector<int>& ends, std::string_view before, std::string_view after);

// Leaves out the ends that are no line start of `text` (after a CR LF) or lie at its end.
void KeepLineStarts(std::vector<int>& ends, std::string_view text);

}  // namespace kowabi::headless
