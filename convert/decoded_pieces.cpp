#include "convert/decoded_pieces.h"

namespace kowabi {

void DecodedPieces::Piece(std::string_view piece, std::string& text) {
    std::string_view rest = AsCString(piece);
    // Fed up to each line end, which the decoder writes out at once: the text's size is then
    // where the line's fields end.
    for (std::size_t end; (end = rest.find_first_of("\r\n")) != rest.npos;) {
        decoder_.Decode(rest.substr(0, end + 1), text);
        rest.remove_prefix(end + 1);
        LineEnd(text);
    }
    if (!rest.empty()) decoder_.Decode(rest, text);
}

void DecodedPieces::LineEnd(const std::string& text) {
    // A line that gave only line ends (an empty line, the LF of a CR LF) ends no submission.
    const std::size_t from = ends_.empty() ? 0 : ends_.back();
    if (text.find_first_not_of("\r\n", from) != text.npos) ends_.push_back(text.size());
}

void DecodedPieces::Finish(std::string& text) {
    decoder_.Finish(text);
}

std::size_t DecodedPieces::Uncounted() const {
    const std::size_t pending = decoder_.PendingBytes();
    return pending > kShortFieldBytes ? 0 : pending;
}

}  // namespace kowabi
