// A file opened for reading in text mode, read in pieces as fgets reads them: CR LF arrives
// as LF, a Ctrl-Z byte ends the input, a piece ends after a LF or when the buffer is full.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>

namespace kowabi {

class FileByteSource;
class TextModeReader;

class TextReadFile {
  public:
    explicit TextReadFile(std::size_t pieceBufferSize = 1024);
    ~TextReadFile();
    TextReadFile(const TextReadFile&) = delete;
    TextReadFile& operator=(const TextReadFile&) = delete;

    // False when the file cannot be opened for reading or is not a regular file (a folder, a
    // pipe, a device): a document is a file, and a pipe could block the open or never end.
    bool Open(const char* path);
    // The next piece, NUL bytes included; nothing at the end of the input or on a read error.
    std::optional<std::string_view> NextPiece();
    // The errno of a read that failed, which ended the pieces early; 0 while none did. A caller
    // looks at it after the last piece, or takes part of the file for the whole.
    int Error() const;
    // The position in the file after the last piece, in bytes (as ftell gives it).
    std::int64_t Tell() const;
    void Close();

  private:
    std::size_t m_pieceBufferSize;
    std::unique_ptr<FileByteSource> m_source;
    std::unique_ptr<TextModeReader> m_reader;
};

}  // namespace kowabi
