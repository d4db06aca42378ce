/*
 * Finds the file next to a given one by listing its folder, sorting the names and binary searching
 * for the given name. The sort and the search share one comparison, since the search works only on
 * names in that same order. Names that tie naturally, such as a01 and a1, fall back to byte order,
 * so two different names never count as equal.
 */
#include "platform/files/folder_neighbours.h"

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <vector>

namespace kowabi {
namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

char Lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// Compares the digit runs at a[i] and b[j], moving past them: by value, leading zeros aside.
int CompareNumbers(std::string_view a, std::size_t& i, std::string_view b, std::size_t& j) {
    // Stops zero skipping at the run's last digit, so 007 becomes 7 and 000 becomes 0, not an
    // empty run.
    auto run = [](std::string_view s, std::size_t& at) {
        while (at + 1 < s.size() && s[at] == '0' && IsDigit(s[at + 1])) ++at;
        const std::size_t from = at;
        while (at < s.size() && IsDigit(s[at])) ++at;
        return s.substr(from, at - from);
    };
    const std::string_view x = run(a, i);
    const std::string_view y = run(b, j);
    // With leading zeros gone the longer run is the larger number, so nothing is converted and no
    // length overflows: 10 beats 9 by size, 12 and 15 by text.
    if (x.size() != y.size()) return x.size() < y.size() ? -1 : 1;
    return x.compare(y);
}

int NaturalCompare(std::string_view a, std::string_view b) {
    std::size_t i = 0;
    std::size_t j = 0;
    while (i < a.size() && j < b.size()) {
        if (IsDigit(a[i]) && IsDigit(b[j])) {
            if (const int c = CompareNumbers(a, i, b, j)) return c;
            continue;
        }
        const char x = Lower(a[i++]);
        const char y = Lower(b[j++]);
        // Compared unsigned, so that bytes above 127 sort after ASCII whether or not char is
        // signed.
        if (x != y) return static_cast<unsigned char>(x) < static_cast<unsigned char>(y) ? -1 : 1;
    }
    if (i < a.size()) return 1;
    if (j < b.size()) return -1;
    return 0;
}

}  // namespace

bool NaturalLess(std::string_view a, std::string_view b) {
    const int c = NaturalCompare(a, b);
    return c != 0 ? c < 0 : a < b;
}

std::string NeighbourFile(const std::string& path, int step) {
    namespace fs = std::filesystem;
    const fs::path current(path);
    const std::string name = current.filename().string();
    std::error_code error;
    fs::directory_iterator entries(current.parent_path().empty() ? "." : current.parent_path(),
                                   error);
    std::vector<std::string> names;
    for (; !error && entries != fs::directory_iterator(); entries.increment(error)) {
        // Kept apart from error: an entry whose type cannot be read is skipped without ending the
        // listing.
        std::error_code kind;
        if (entries->is_regular_file(kind)) names.push_back(entries->path().filename().string());
    }
    if (error) return {};
    std::sort(names.begin(), names.end(),
              [](const std::string& a, const std::string& b) { return NaturalLess(a, b); });
    // Where the current name stands, also when it is gone from the folder since.
    auto at = std::lower_bound(
        names.begin(), names.end(), name,
        [](const std::string& a, const std::string& b) { return NaturalLess(a, b); });
    if (step > 0) {
        // When the name is gone, at already stands on its successor; stepping on would skip a
        // file.
        if (at != names.end() && *at == name) ++at;
        if (at == names.end()) return {};
    } else {
        if (at == names.begin()) return {};
        --at;
    }
    return (current.parent_path() / *at).string();
}

}  // namespace kowabi
