#include "tools/document_stream.h"

#include <string_view>

#include "convert/decoded_blocks.h"
#include "convert/text_mode_reader.h"
#include "platform/files/safe_file_writer.h"
#include "res/document_limits.h"

namespace kowabi::tools {

// A block is written once it is full; past that mark it still takes one more step.
DocumentStream::DocumentStream(SafeFileWriter& out)
    : out_(out), block_(new char[kBlockSize + DecodedBlocks::kMaxStep]) {}

bool DocumentStream::Decode(ByteSource& in) {
    TextModeReader reader(in, kReadBufferSize);
    DecodedBlocks decoded(reader);
    while (!decoded.Done()) {
        used_ += decoded.Step(block_.get() + used_);
        if (used_ >= kBlockSize && !Flush()) return false;
    }
    return true;
}

bool DocumentStream::Flush() {
    const bool ok = out_.Write(std::string_view(block_.get(), used_));
    used_ = 0;
    return ok;
}

}  // namespace kowabi::tools
