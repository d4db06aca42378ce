/*
 * Reads text pieces through a TextModeReader built over a FileByteSource. Open makes the source
 * first and Close drops the reader first, so the reader never outlives its source.
 */
#include "platform/files/text_read_file.h"

#include "convert/text_mode_reader.h"
#include "platform/files/file_byte_source.h"

namespace kowabi {

TextReadFile::TextReadFile(std::size_t pieceBufferSize) : m_pieceBufferSize(pieceBufferSize) {}

// Defaulted here because unique_ptr needs complete types to delete, and the header only declares
// them.
TextReadFile::~TextReadFile() = default;

bool TextReadFile::Open(const char* path) {
    Close();
    m_source = std::make_unique<FileByteSource>();
    if (!m_source->Open(path)) {
        m_source.reset();
        return false;
    }
    m_reader = std::make_unique<TextModeReader>(*m_source, m_pieceBufferSize);
    return true;
}

std::optional<std::string_view> TextReadFile::NextPiece() {
    if (!m_reader) return std::nullopt;
    return m_reader->NextPiece();
}

int TextReadFile::Error() const {
    return m_source ? m_source->Error() : 0;
}

std::int64_t TextReadFile::Tell() const {
    return m_reader ? m_reader->Tell() : 0;
}

void TextReadFile::Close() {
    m_reader.reset();
    m_source.reset();
}

}  // namespace kowabi
