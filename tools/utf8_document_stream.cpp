#include "tools/utf8_document_stream.h"

#include <algorithm>
#include <string_view>

#include "convert/charset_detect.h"
#include "convert/decoded_blocks.h"
#include "convert/text_mode_reader.h"
#include "platform/safe_file_writer.h"
#include "res/document_limits.h"

namespace kowabi::tools {
namespace {

// The most one step adds to the decoded text.
constexpr std::size_t kStepBytes = DecodedBlocks::kMaxStep;
// Text is converted in parts of about this size, once its code page is known.
constexpr std::size_t kConvertBytes = std::size_t{64} << 10;

}  // namespace

Utf8DocumentStream::Utf8DocumentStream(SafeFileWriter& out, int fromCodePage, bool references)
    : out_(out),
      from_(fromCodePage),
      references_(references),
      blockCapacity_(kBlockSize +
                     Utf8Converter::MaxOutput(Utf8DocumentStream::kDetectBytes + kStepBytes)) {
    text_ = std::make_unique<char[]>(std::max(kDetectBytes, kConvertBytes) + kStepBytes);
    block_ = std::make_unique<char[]>(blockCapacity_);
}

bool Utf8DocumentStream::Decode(ByteSource& in) {
    TextModeReader reader(in, kReadBufferSize);
    DecodedBlocks decoded(reader);
    converter_.reset();
    if (from_ != 0) converter_.emplace(from_, references_);
    textUsed_ = 0;
    while (!decoded.Done()) {
        textUsed_ += decoded.Step(text_.get() + textUsed_);
        if (!converter_) {
            if (textUsed_ < kDetectBytes) continue;
            converter_.emplace(
                DetectCodePage(Text().substr(0, kDetectBytes), TextExtent::kFirstPart),
                references_);
        }
        if (textUsed_ >= kConvertBytes && !ConvertText(false)) return false;
    }
    if (!converter_) converter_.emplace(DetectCodePage(Text(), TextExtent::kWhole), references_);
    return ConvertText(true);
}

bool Utf8DocumentStream::ConvertText(bool final) {
    if (blockUsed_ + Utf8Converter::MaxOutput(textUsed_) > blockCapacity_ && !Flush()) {
        return false;
    }
    char* end = converter_->Convert(Text(), block_.get() + blockUsed_);
    if (final) end = converter_->Finish(end);
    blockUsed_ = end - block_.get();
    textUsed_ = 0;
    return blockUsed_ < kBlockSize || Flush();
}

bool Utf8DocumentStream::Flush() {
    const bool ok = out_.Write(std::string_view(block_.get(), blockUsed_));
    blockUsed_ = 0;
    return ok;
}

}  // namespace kowabi::tools
