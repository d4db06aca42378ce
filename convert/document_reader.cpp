#include "convert/document_reader.h"

namespace kowabi {

namespace {

// Hands the new text to the caller's hook; `taken` counts what it took away.
bool AfterConversion(const DocumentReading& reading, std::string& text, std::size_t& taken) {
    if (!reading.converted) return true;
    const std::size_t before = text.size();
    const bool goOn = reading.converted(text);
    taken += before - text.size();
    return goOn;
}

}  // namespace

DocumentEnd ReadDocument(TextModeReader& reader, PieceConverter& converter, std::string& text,
                         const DocumentReading& reading) {
    DocumentEnd end = DocumentEnd::kInputOver;
    std::size_t taken = 0;  // bytes produced and then taken by `converted`
    while (std::optional<std::string_view> piece = reader.NextPiece()) {
        if (text.size() + taken - converter.Uncounted() > reading.limit) {
            end = DocumentEnd::kTooLarge;  // the piece just read is dropped
            break;
        }
        if (reading.pieceRead) reading.pieceRead(reader.Tell());
        converter.Piece(*piece, text);
        if (!AfterConversion(reading, text, taken)) return DocumentEnd::kStopped;
    }
    converter.Finish(text);
    if (!AfterConversion(reading, text, taken)) return DocumentEnd::kStopped;
    return end;
}

}  // namespace kowabi
