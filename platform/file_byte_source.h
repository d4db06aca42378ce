// The raw bytes of a file opened for reading, for the text-mode reader.
#pragma once

#include <string>

#include "convert/byte_source.h"

namespace kowabi {

class FileByteSource : public ByteSource {
  public:
    FileByteSource() = default;
    ~FileByteSource() override;
    FileByteSource(const FileByteSource&) = delete;
    FileByteSource& operator=(const FileByteSource&) = delete;

    // False when the file cannot be opened for reading (a folder cannot either); Error() then
    // says why.
    bool Open(const std::string& path);
    // Standard input, which stays open afterwards.
    bool OpenStandardInput();

    // A read error ends the input like the end of the file; Error() keeps it for callers that
    // report it.
    size_t Read(char* buf, size_t n) override;

    int Descriptor() const { return m_fd; }
    // The errno of a failed open or read; 0 while there was none.
    int Error() const { return m_error; }

  private:
    bool Adopt(int fd, bool owned);

    int m_fd = -1;
    bool m_owned = false;
    int m_error = 0;
};

}  // namespace kowabi
