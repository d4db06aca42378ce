#include "convert/plain_pieces.h"

namespace kowabi {

void PlainPieces::Piece(std::string_view piece, std::string& text) {
    const std::string_view bytes = AsCString(piece);
    // A piece that is empty from its first byte (a NUL) adds nothing, as it always did.
    if (bytes.empty() && !lineOpen_) return;
    const bool lineEnds = piece.back() == '\n';
    text += bytes.substr(0, bytes.size() - (!bytes.empty() && bytes.back() == '\n' ? 1 : 0));
    if (lineEnds) text += "\r\n";
    lineOpen_ = !lineEnds;
}

void PlainPieces::Finish(std::string& text) {
    // The last line had no line end of its own.
    if (lineOpen_) text += "\r\n";
    lineOpen_ = false;
}

}  // namespace kowabi
