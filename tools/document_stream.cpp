#include "tools/document_stream.h"

#include <string_view>

#include "convert/form_decoder.h"
#include "convert/text_mode_reader.h"
#include "platform/safe_file_writer.h"
#include "res/document_limits.h"

namespace kowabi::tools {
namespace {

// A block is written once it is full; past that mark it still has room for the most one piece
// and the end of an input can add.
constexpr std::size_t kSlack =
    FormDecoder::MaxOutput(kReadBufferSize - 1) + FormDecoder::kMaxFinishOutput;

}  // namespace

DocumentStream::DocumentStream(SafeFileWriter& out)
    : out_(out), block_(new char[kBlockSize + kSlack]) {}

bool DocumentStream::Decode(ByteSource& in) {
    TextModeReader reader(in, kReadBufferSize);
    FormDecoder decoder;
    while (std::optional<std::string_view> piece = reader.NextPiece()) {
        used_ += decoder.Decode(AsCString(*piece), block_.get() + used_);
        if (used_ >= kBlockSize && !Flush()) return false;
    }
    used_ += decoder.Finish(block_.get() + used_);
    return used_ < kBlockSize || Flush();
}

bool DocumentStream::Flush() {
    const bool ok = out_.Write(std::string_view(block_.get(), used_));
    used_ = 0;
    return ok;
}

}  // namespace kowabi::tools
