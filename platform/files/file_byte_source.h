// The raw bytes of a file opened for reading, for the text-mode reader.
#pragma once

#include <cstdint>
#include <string>

#include "convert/byte_source.h"

namespace kowabi {

class FileByteSource : public ByteSource {
  public:
    FileByteSource() = default;
    ~FileByteSource() override;
    FileByteSource(const FileByteSource&) = delete;
    FileByteSource& operator=(const FileByteSource&) = delete;

    // Which files Open takes. A document is a regular file: a pipe or a device could block the
    // open or never end; a folder is refused either way.
    enum class Kinds { kRegularOnly, kAny };

    // False when the file cannot be opened for reading, or is not of the kinds taken (EINVAL);
    // Error() then says why. kRegularOnly never waits for a pipe's writer. A regular file is
    // read under a shared lock (see LockWholeFile), so an in-place writer's half-written text is
    // never read; one that holds its lock too long is EAGAIN. A path holding a NUL byte names
    // no file (ENOENT).
    bool Open(const std::string& path, Kinds kinds = Kinds::kRegularOnly);
    // Standard input, which stays open afterwards.
    bool OpenStandardInput();

    // A read error ends the input like the end of the file; Error() keeps it, and callers must
    // look at it at the end, or take part of the file for the whole.
    size_t Read(char* buf, size_t n) override;

    // Reading goes on at `offset` of a regular file, whose bytes before it were read by other
    // means (pread); false, with Error() set, when the file cannot seek there.
    bool SkipTo(std::uint64_t offset);

    int Descriptor() const { return m_fd; }
    // The errno of a failed open or read; 0 while there was none.
    int Error() const { return m_error; }

  private:
    bool Adopt(int fd, bool owned, Kinds kinds);

    int m_fd = -1;
    bool m_owned = false;
    int m_error = 0;
};

}  // namespace kowabi
