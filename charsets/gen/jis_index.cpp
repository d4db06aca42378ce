/*
 * Parses an index file line by line into a vector addressed by pointer, stopping at the first line
 * it cannot accept. Its range check on code points is what lets the table builders store them in
 * 16 bits and use them as array positions.
 */
#include "charsets/gen/jis_index.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace kowabi::charsets {
namespace {

constexpr size_t kMostPointers = 94 * 94 * 2;  // beyond both indexes' last pointer

// A code point these tables can hold: in the BMP, no surrogate, no noncharacter (the tables'
// markers are noncharacters).
bool Holdable(unsigned long c) {
    return c > 0 && c < 0xFFFE && !(c >= 0xD800 && c <= 0xDFFF) && !(c >= 0xFDD0 && c <= 0xFDEF);
}

}  // namespace

bool ReadJisIndex(const std::string& path, JisIndex& index, std::string& error) {
    std::ifstream file(path);
    if (!file) {
        error = path + ": cannot be read";
        return false;
    }
    // Drops earlier contents and makes every slot empty; a failure further down leaves the index
    // partly filled.
    index.codePoints.assign(kMostPointers, JisIndex::kNone);
    std::string line;
    for (int number = 1; std::getline(file, line); ++number) {
        const std::string where = path + ":" + std::to_string(number) + ": ";
        if (const size_t hash = line.find('#'); hash != line.npos) line.erase(hash);
        std::istringstream fields(line);
        std::string pointerText, codeText;
        if (!(fields >> pointerText)) continue;  // blank, or a comment only
        fields >> codeText;
        char* rest = nullptr;
        const unsigned long pointer = std::strtoul(pointerText.c_str(), &rest, 10);
        if (*rest != '\0' || pointer >= kMostPointers) {
            error = where + "no pointer";
            return false;
        }
        const unsigned long code = std::strtoul(codeText.c_str(), &rest, 16);
        // A missing second field leaves codeText empty and fails the prefix test. Text after the
        // second field is ignored.
        if (codeText.rfind("0x", 0) != 0 || *rest != '\0' || !Holdable(code)) {
            error = where + "no code point of the Basic Multilingual Plane";
            return false;
        }
        // Holdable refuses 0, so a filled slot can't look like kNone and a repeat is noticed.
        if (index.codePoints[pointer] != JisIndex::kNone) {
            error = where + "pointer " + pointerText + " again";
            return false;
        }
        index.codePoints[pointer] = static_cast<char32_t>(code);
    }
    // The loop ends the same way at the end of the file and at a read error; only bad() tells them
    // apart.
    if (file.bad()) {
        error = path + ": read error";
        return false;
    }
    return true;
}

}  // namespace kowabi::charsets
