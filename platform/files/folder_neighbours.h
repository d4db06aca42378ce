// The files beside a file in its folder, in the order a file manager shows them.
#pragma once

#include <string>
#include <string_view>

namespace kowabi {

// File-manager order: runs of digits compare by their value (file2 before file10), the rest
// ignoring ASCII case; names equal so are ordered by their bytes.
bool NaturalLess(std::string_view a, std::string_view b);

// The regular file (links followed) of path's folder that comes `step` (+1 or -1) places from
// path in NaturalLess order of names, or "" when there is none or the folder cannot be read.
std::string NeighbourFile(const std::string& path, int step);

}  // namespace kowabi
