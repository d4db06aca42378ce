#include "tools/document_stream.h"

#include "convert/decoded_pieces.h"
#include "convert/document_reader.h"
#include "convert/text_mode_reader.h"
#include "platform/safe_file_writer.h"
#include "res/document_limits.h"

namespace kowabi::tools {

DocumentStream::DocumentStream(SafeFileWriter& out) : out_(out) {
    // A block is written once it is full; past that mark it still takes the most one piece and
    // the end of an input can add, without growing.
    block_.reserve(kBlockSize + 4 * kReadBufferSize);
}

bool DocumentStream::Decode(ByteSource& in) {
    TextModeReader reader(in, kReadBufferSize);
    DecodedPieces pieces;
    DocumentReading reading;  // no limit: the window's load without its length limit
    reading.converted = [this](std::string&) { return block_.size() < kBlockSize || Flush(); };
    return ReadDocument(reader, pieces, block_, reading) != DocumentEnd::kStopped;
}

bool DocumentStream::Flush() {
    const bool ok = out_.Write(block_);
    block_.clear();
    return ok;
}

}  // namespace kowabi::tools
