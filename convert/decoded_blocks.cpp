/*
 * Decodes by trying the reader's whole block first, then a single piece, and finishes the decoder
 * once when neither is left.
 */
#include "convert/decoded_blocks.h"

namespace kowabi {

std::size_t DecodedBlocks::Step(char* out) {
    if (done_) return 0;
    std::string_view block = reader_.NextBlock();
    if (!block.empty()) return decoder_.Decode(block, out);
    if (std::optional<std::string_view> piece = reader_.NextPiece()) {
        return decoder_.Decode(AsCString(*piece), out);
    }
    done_ = true;
    return decoder_.Finish(out);
}

}  // namespace kowabi
