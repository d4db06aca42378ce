#pragma once

// The text-mode pieces of a whole file, built plainly: CR LF is LF, Ctrl-Z ends the input, a
// piece ends after its LF or when it holds bufferSize - 1 bytes. The reader is checked
// against it.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kowabi::testing {

struct Piece {
    std::string text;
    int64_t tell;  // the raw file position after the piece
    bool operator==(const Piece&) const = default;
};

inline std::vector<Piece> ReferencePieces(std::string_view raw, size_t bufferSize) {
    std::vector<Piece> pieces;
    std::string piece;
    size_t i = 0;
    while (i < raw.size() && raw[i] != '\x1A') {
        const bool crlf = raw[i] == '\r' && i + 1 < raw.size() && raw[i + 1] == '\n';
        piece += crlf ? '\n' : raw[i];
        i += crlf ? 2 : 1;
        if (piece.back() == '\n' || piece.size() == bufferSize - 1) {
            pieces.push_back({piece, static_cast<int64_t>(i)});
            piece.clear();
        }
    }
    if (!piece.empty()) pieces.push_back({piece, static_cast<int64_t>(i)});
    return pieces;
}

}  // namespace kowabi::testing
