// For the build-time table generator: a generated source is written whole or not at all,
// since a half-written file would look up to date to the build.
#pragma once

#include <cstdio>
#include <fstream>
#include <string>

namespace kowabi::charsets {

inline bool WriteWholeFile(const std::string& path, const std::string& text) {
    const std::string temp = path + ".tmp";
    {
        std::ofstream file(temp, std::ios::binary | std::ios::trunc);
        file << text;
        file.close();
        if (!file) return false;
    }
    return std::rename(temp.c_str(), path.c_str()) == 0;
}

}  // namespace kowabi::charsets
