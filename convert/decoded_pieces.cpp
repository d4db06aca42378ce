#include "convert/decoded_pieces.h"

namespace kowabi {

void DecodedPieces::Piece(std::string_view piece, std::string& text) {
    std::string_view rest = AsCString(piece);
    // Fed up to each field end, which the decoder writes out at once as CR LF: the text's size
    // is then where the field ends, and any other CR LF in it is one its value held.
    for (std::size_t end; (end = rest.find_first_of("&\r\n")) != rest.npos;) {
        const bool lineEnd = rest[end] != '&';
        decoder_.Decode(rest.substr(0, end + 1), text);
        rest.remove_prefix(end + 1);
        // The LF of a CR LF ended no field: the decoder wrote nothing for it.
        if (text.size() >= fieldStart_ + 2) FieldEnd(text, text.size() - 2);
        if (lineEnd) LineEnd(text);
    }
    if (!rest.empty()) decoder_.Decode(rest, text);
}

void DecodedPieces::FieldEnd(const std::string& text, std::size_t end) {
    for (std::size_t at = text.find("\r\n", fieldStart_); at < end; at = text.find("\r\n", at + 2))
        valueLines_.push_back(at + 2);
    fieldStart_ = text.size();
}

void DecodedPieces::LineEnd(const std::string& text) {
    // A line that gave only line ends (an empty line, the LF of a CR LF) ends no submission.
    // Before this line's start the text since the last end holds line ends only: looking from
    // there again would make a run of empty lines quadratic.
    if (text.find_first_not_of("\r\n", lineStart_) != text.npos) ends_.push_back(text.size());
    lineStart_ = text.size();
}

void DecodedPieces::Finish(std::string& text) {
    const std::size_t before = text.size();
    decoder_.Finish(text);
    // An unfinished field ends with CR LF CR LF: its own line end, then the text's.
    if (text.size() >= before + 4) FieldEnd(text, text.size() - 4);
}

std::size_t DecodedPieces::Uncounted() const {
    const std::size_t pending = decoder_.PendingBytes();
    return pending > kShortFieldBytes ? 0 : pending;
}

}  // namespace kowabi
