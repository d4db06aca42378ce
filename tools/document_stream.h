// The decoded document text of a run of inputs, written to one output in large blocks.
#pragma once

#include <cstddef>
#include <memory>

#include "convert/byte_source.h"

namespace kowabi {
class FileByteSource;
class SafeFileWriter;
}  // namespace kowabi

namespace kowabi::tools {

// Decodes each input as the window's decoding load does (DecodedBlocks gives its bytes), but
// with no limit on the length of the text. Memory stays the same whatever the size of the
// input.
class DocumentStream {
  public:
    static constexpr std::size_t kBlockSize = std::size_t{1} << 20;

    explicit DocumentStream(SafeFileWriter& out);

    // Appends the document text of one input. False when writing the output failed; a read
    // error of the input ends it as the end of the input would, and is the caller's to report.
    bool Decode(ByteSource& in);
    // The same for an open file: a regular file's parts are read and decoded side by side
    // (FileParts), what is left, and any other file, read ahead by a thread of its own.
    bool DecodeFile(FileByteSource& in);
    // Writes what is still held; false when the output failed.
    bool Flush();

  private:
    class Parts;

    SafeFileWriter& out_;
    std::unique_ptr<char[]> block_;  // not zero-filled: the decoder writes before it is read
    std::size_t used_ = 0;
};

}  // namespace kowabi::tools
