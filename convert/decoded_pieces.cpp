#include "convert/decoded_pieces.h"

namespace kowabi {

void DecodedPieces::Piece(std::string_view piece, std::string& text) {
    decoder_.Decode(AsCString(piece), text);
}

void DecodedPieces::Finish(std::string& text) {
    decoder_.Finish(text);
}

std::size_t DecodedPieces::Uncounted() const {
    const std::size_t pending = decoder_.PendingBytes();
    return pending > kShortFieldBytes ? 0 : pending;
}

}  // namespace kowabi
