// Form data cut into parts that decode each on its own to the bytes the whole decodes to, so
// that the parts can be decoded side by side.
#pragma once

#include <cstddef>
#include <span>
#include <string_view>

#include "convert/decoded_blocks.h"
#include "convert/form_decoder.h"

namespace kowabi {

// Writable bytes a part needs just before it: DecodePart lends the part to its reader, which
// puts what it holds in front.
constexpr std::size_t kPartRoom = 2 * TextModeReader::kMaxHeld;

// The most bytes DecodePart writes for a part of n bytes.
constexpr std::size_t MaxPartText(std::size_t n) {
    return FormDecoder::MaxOutput(n) + DecodedBlocks::kMaxStep;
}

// raw starts at the start of a line. The length of its longest start that ends where decoding may
// begin afresh: just after an LF whose line holds no NUL (a NUL cuts the rest of its piece, that LF
// included, from what the decoder sees). After such an LF the reader starts a new piece and the
// decoder holds nothing, so the bytes after it decode alike alone. 0 when raw holds no such LF.
std::size_t FreshStart(std::string_view raw);

// raw starts anywhere in a line. Its first LF ends a piece, so the next line starts a piece
// there whatever came before: the length of the shortest start of raw that ends after a later
// LF whose line holds no NUL, where decoding may begin afresh as after FreshStart. npos when
// raw holds no such LF.
std::size_t FirstFreshStart(std::string_view raw);

// Decodes one part of the input as DecodedBlocks decodes the whole, the end of the text
// included (which adds nothing to a part that ends at a FreshStart). `raw` has kPartRoom writable
// bytes before it; out has room for MaxPartText(raw.size()). Returns the bytes written.
std::size_t DecodePart(std::span<char> raw, char* out,
                       FormDecoder::Kernel kernel = FormDecoder::Best());

// Whether the input ends in raw: a Ctrl-Z ends it as the end of the file does.
bool EndsInput(std::string_view raw);

}  // namespace kowabi
