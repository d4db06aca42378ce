// One input of kowabi-decode: a named file or standard input, read as raw bytes.
#pragma once

#include <string>

#include "convert/byte_source.h"

namespace kowabi::tools {

// Unlike the window's reader, which takes a read error as the end of the file, this one keeps
// the error so that the command can report it.
class InputFile : public ByteSource {
  public:
    InputFile() = default;
    ~InputFile() override;
    InputFile(const InputFile&) = delete;
    InputFile& operator=(const InputFile&) = delete;

    // "-" is standard input, which stays open afterwards. False when the file cannot be opened
    // for reading (a folder cannot either); Error() then says why.
    bool Open(const std::string& path);
    size_t Read(char* buf, size_t n) override;

    int Descriptor() const { return fd_; }
    // The errno of a failed open or read; 0 while there was none.
    int Error() const { return error_; }

  private:
    int fd_ = -1;
    bool owned_ = false;
    int error_ = 0;
};

}  // namespace kowabi::tools
