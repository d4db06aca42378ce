// The decoded document text of a run of inputs, written to one output in large blocks.
#pragma once

#include <cstddef>
#include <string>

#include "convert/byte_source.h"

namespace kowabi {
class SafeFileWriter;
}

namespace kowabi::tools {

// Decodes each input through the window's decoding load (ReadDocument with DecodedPieces), but
// with no limit on the length of the text. Memory stays the same whatever the size of the input.
class DocumentStream {
  public:
    static constexpr std::size_t kBlockSize = std::size_t{1} << 20;

    explicit DocumentStream(SafeFileWriter& out);

    // Appends the document text of one input. False when writing the output failed; a read
    // error of the input ends it as the end of the input would, and is the caller's to report.
    bool Decode(ByteSource& in);
    // Writes what is still held; false when the output failed.
    bool Flush();

  private:
    SafeFileWriter& out_;
    std::string block_;
};

}  // namespace kowabi::tools
