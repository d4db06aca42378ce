// Byte sequences decoded by a browser's decoder: the TextDecoder of node (found on PATH), run
// once over all of them.
#pragma once

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "tests/edit/edit_table.h"
#include "tests/temp_folder.h"

namespace kowabi::testing {

// The node program on PATH, or "" when there is none.
inline std::string FindNode() {
    const char* path = std::getenv("PATH");
    std::istringstream dirs(path ? path : "");
    for (std::string dir; std::getline(dirs, dir, ':');) {
        const std::string node = (dir.empty() ? "." : dir) + "/node";
        if (::access(node.c_str(), X_OK) == 0) return node;
    }
    return "";
}

// The code points `encoding` decodes each sequence to, in order (none at all when node fails);
// nothing, with the reason in why, when there is no node to run.
inline std::optional<std::vector<std::u32string>> BrowserDecode(
    const std::string& encoding, const std::vector<std::string>& sequences, std::string& why) {
    const std::string node = FindNode();
    if (node.empty()) {
        why = "node is not on PATH: no browser decoder to compare with";
        return std::nullopt;
    }
    const auto folder = MakeTempFolder("browser_decode");
    const std::string input = (folder / "sequences.txt").string();
    {
        std::ofstream file(input);
        for (const std::string& s : sequences) file << Hex(s) << '\n';
    }
    const std::string command =
        "'" + node + "' '" KOWABI_BROWSER_DECODE_JS "' " + encoding + " '" + input + "'";
    std::vector<std::u32string> decoded;
    if (FILE* out = ::popen(command.c_str(), "r")) {
        std::string line;
        for (int ch; (ch = std::fgetc(out)) != EOF;) {
            if (ch != '\n') {
                line += static_cast<char>(ch);
                continue;
            }
            std::u32string codePoints;
            std::istringstream hex(line);
            for (unsigned long c; hex >> std::hex >> c;) codePoints += static_cast<char32_t>(c);
            decoded.push_back(codePoints);
            line.clear();
        }
        if (::pclose(out) != 0) decoded.clear();
    }
    RemoveTempFolder(folder);
    return decoded;
}

}  // namespace kowabi::testing
