// The reading loop every load shares: text-mode pieces in, document text out, up to a limit.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "convert/text_mode_reader.h"

namespace kowabi {

// What a load makes of each piece of its file. The decoding load decodes it field by field;
// the plain load copies it as a line.
class PieceConverter {
  public:
    virtual ~PieceConverter() = default;
    // Appends to text what the piece gives. The piece is as the reader delivered it, NUL bytes
    // included: what counts of it ends at its first NUL (AsCString).
    virtual void Piece(std::string_view piece, std::string& text) = 0;
    // The input is over (or the limit stopped it): appends what is still pending.
    virtual void Finish(std::string& text) = 0;
    // Bytes at the end of the text that do not count toward the limit yet.
    virtual std::size_t Uncounted() const { return 0; }
};

struct DocumentReading {
    static constexpr std::size_t kNoLimit = SIZE_MAX;

    // Reading stops, before the next piece, once the counted text is longer than this.
    std::size_t limit = kNoLimit;
    // After each piece is read and before it is converted: the file position after it.
    std::function<void(std::int64_t position)> pieceRead;
    // After each piece is converted, and after the end: may take the text's bytes away (a
    // stream writes them out); false stops the reading.
    std::function<bool(std::string& text)> converted;
};

enum class DocumentEnd {
    kInputOver,  // every piece was read (or a read error ended the input: the source knows)
    kTooLarge,   // the text passed the limit while the file had another piece
    kStopped,    // `converted` said stop
};

// Reads every piece of `reader` through `converter` into `text` (appending), then finishes the
// converter. The limit counts every byte the converter produced, also those `converted` took.
DocumentEnd ReadDocument(TextModeReader& reader, PieceConverter& converter, std::string& text,
                         const DocumentReading& reading = {});

}  // namespace kowabi
