// A form-data file decoded as the decoding load does it with no limit, in large blocks where
// that gives the same bytes.
#pragma once

#include <cstddef>

#include "convert/form_decoder.h"
#include "convert/text_mode_reader.h"

namespace kowabi {

// Gives the bytes ReadDocument with DecodedPieces gives without a limit. Runs of pieces that
// NextBlock hands out go to the decoder whole; pieces one at a time only around a NUL or a
// CR CR.
class DecodedBlocks {
  public:
    // The most bytes one Step writes: a block as large as the reader holds, or the end.
    static constexpr std::size_t kMaxStep =
        FormDecoder::MaxOutput(TextModeReader::kMaxHeld) + FormDecoder::kMaxFinishOutput;

    explicit DecodedBlocks(TextModeReader& reader, FormDecoder::Kernel kernel = FormDecoder::Best())
        : reader_(reader), decoder_(kernel) {}

    // Decodes the next block or piece into out, which has room for kMaxStep bytes, and returns
    // how many bytes it wrote; once the input is over, writes the end of the text and Done()
    // is true.
    std::size_t Step(char* out);
    bool Done() const { return done_; }

  private:
    TextModeReader& reader_;
    FormDecoder decoder_;
    bool done_ = false;
};

}  // namespace kowabi
