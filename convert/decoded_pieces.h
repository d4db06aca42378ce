// The pieces of a form-data file decoded into one field per line, as the decoding load does.
#pragma once

#include <cstddef>
#include <vector>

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

    // Where submissions end in the text: the position after the line end a line of the file
    // gave (LF, CR or CR LF, as the decoder ends a line), for each line that gave a field.
    // Ascending; the last may be the end of the text.
    const std::vector<std::size_t>& SubmissionEnds() const { return ends_; }
    // Where a line of the text starts that begins no field: the rest of a value that held a
    // CR LF (%0D%0A). Ascending.
    const std::vector<std::size_t>& ValueLines() const { return valueLines_; }

  private:
    // The field from fieldStart_ ends with the CR LF at `end`.
    void FieldEnd(const std::string& text, std::size_t end);
    void LineEnd(const std::string& text);

    FormDecoder decoder_;
    std::vector<std::size_t> ends_;
    std::vector<std::size_t> valueLines_;
    std::size_t fieldStart_ = 0;  // where the field being decoded starts in the text
    std::size_t lineStart_ = 0;   // where the line being decoded starts in the text
};

}  // namespace kowabi
