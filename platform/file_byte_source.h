// The raw bytes of an open file, for the text-mode reader.
#pragma once

#include "convert/text_mode_reader.h"

namespace kowabi {

class FileByteSource : public ByteSource {
  public:
    // Takes ownership of the descriptor.
    explicit FileByteSource(int fd) : m_fd(fd) {}
    ~FileByteSource() override;
    FileByteSource(const FileByteSource&) = delete;
    FileByteSource& operator=(const FileByteSource&) = delete;

    // Opens a regular file (or any readable non-folder) for reading; -1 on failure.
    static int OpenForReading(const char* path);

    size_t Read(char* buf, size_t n) override;

  private:
    int m_fd;
};

}  // namespace kowabi
