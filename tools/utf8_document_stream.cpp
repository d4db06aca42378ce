#include "tools/utf8_document_stream.h"

#include <string_view>

#include "convert/charset_detect.h"
#include "convert/decoded_pieces.h"
#include "convert/document_reader.h"
#include "convert/text_mode_reader.h"
#include "platform/safe_file_writer.h"
#include "res/document_limits.h"

namespace kowabi::tools {
namespace {

// The most one piece and the end of an input add to the decoded text in one step.
constexpr std::size_t kStepBytes = 4 * kReadBufferSize;
// Text is converted in parts of about this size, once its code page is known.
constexpr std::size_t kConvertBytes = std::size_t{64} << 10;

}  // namespace

Utf8DocumentStream::Utf8DocumentStream(SafeFileWriter& out, int fromCodePage, bool references)
    : out_(out),
      from_(fromCodePage),
      references_(references),
      blockCapacity_(kBlockSize +
                     Utf8Converter::MaxOutput(Utf8DocumentStream::kDetectBytes + kStepBytes)) {
    text_.reserve(kDetectBytes + kStepBytes);
    block_ = std::make_unique<char[]>(blockCapacity_);
}

bool Utf8DocumentStream::Decode(ByteSource& in) {
    TextModeReader reader(in, kReadBufferSize);
    DecodedPieces pieces;
    converter_.reset();
    if (from_ != 0) converter_.emplace(from_, references_);
    text_.clear();
    DocumentReading reading;  // no limit: the window's load without its length limit
    reading.converted = [this](std::string& text) {
        if (!converter_) {
            if (text.size() < kDetectBytes) return true;
            converter_.emplace(DetectCodePage(text, TextExtent::kFirstPart), references_);
        }
        return text.size() < kConvertBytes || ConvertText(false);
    };
    if (ReadDocument(reader, pieces, text_, reading) == DocumentEnd::kStopped) return false;
    if (!converter_) converter_.emplace(DetectCodePage(text_, TextExtent::kWhole), references_);
    return ConvertText(true);
}

bool Utf8DocumentStream::ConvertText(bool final) {
    if (blockUsed_ + Utf8Converter::MaxOutput(text_.size()) > blockCapacity_ && !Flush()) {
        return false;
    }
    char* end = converter_->Convert(text_, block_.get() + blockUsed_);
    if (final) end = converter_->Finish(end);
    blockUsed_ = end - block_.get();
    text_.clear();
    return blockUsed_ < kBlockSize || Flush();
}

bool Utf8DocumentStream::Flush() {
    const bool ok = out_.Write(std::string_view(block_.get(), blockUsed_));
    blockUsed_ = 0;
    return ok;
}

}  // namespace kowabi::tools
