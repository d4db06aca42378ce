// The pieces of a form-data file decoded into one field per line, as the decoding load does.
#pragma once

#include <cstddef>

#include "convert/document_reader.h"
#include "convert/form_decoder.h"

namespace kowabi {

class DecodedPieces : public PieceConverter {
  public:
    // A field still being decoded counts toward the limit once it is longer than this: the
    // length a field could reach in a fixed buffer of the reading piece's size. Shorter ones
    // wait for their field end, so a document of ordinary fields stops where it always did,
    // while one endless field stops as soon as it passes the limit.
    static constexpr std::size_t kShortFieldBytes = 1023;

    explicit DecodedPieces(FormDecoder::Kernel kernel = FormDecoder::Best()) : decoder_(kernel) {}

    void Piece(std::string_view piece, std::string& text) override;
    void Finish(std::string& text) override;
    std::size_t Uncounted() const override;

  private:
    FormDecoder decoder_;
};

}  // namespace kowabi
