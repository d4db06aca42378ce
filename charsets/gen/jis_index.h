// One index file of the Encoding Standard (index-jis0208.txt, index-jis0212.txt): a pointer
// and a code point on each line, comments after '#'.
#pragma once

#include <string>
#include <vector>

namespace kowabi::charsets {

struct JisIndex {
    static constexpr char32_t kNone = 0;  // U+0000 is in no index
    // By pointer; kNone where the index has no entry.
    std::vector<char32_t> codePoints;

    char32_t At(size_t pointer) const {
        return pointer < codePoints.size() ? codePoints[pointer] : kNone;
    }
};

// Reads the index at path. False, with the reason in error, when the file cannot be read or a
// line is not a pointer and a code point of the Basic Multilingual Plane, or a pointer comes
// twice: these tables hold BMP characters only.
bool ReadJisIndex(const std::string& path, JisIndex& index, std::string& error);

}  // namespace kowabi::charsets
