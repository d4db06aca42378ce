#include "tools/utf8_document_stream.h"

#include <algorithm>
#include <string_view>

#include "convert/charset_detect.h"
#include "convert/decoded_blocks.h"
#include "convert/text_mode_reader.h"
#include "platform/files/safe_file_writer.h"
#include "res/document_limits.h"

namespace kowabi::tools {
namespace {

// The most one step adds to the decoded text.
constexpr std::size_t kStepBytes = DecodedBlocks::kMaxStep;
// Text is converted in parts of about this size, once its code page is known.
constexpr std::size_t kConvertBytes = std::size_t{1} << 20;

}  // namespace

Utf8DocumentStream::Utf8DocumentStream(SafeFileWriter& out, int fromCodePage, bool references)
    : out_(out),
      from_(fromCodePage),
      references_(references),
      blockCapacity_(kBlockSize +
                     Utf8Converter::MaxOutput(Utf8DocumentStream::kDetectBytes + kStepBytes)) {
    for (auto& text : text_) {
        text = std::make_unique<char[]>(std::max(kDetectBytes, kConvertBytes) + kStepBytes);
    }
    block_ = std::make_unique<char[]>(blockCapacity_);
}

bool Utf8DocumentStream::Decode(ByteSource& in) {
    TextModeReader reader(in, kReadBufferSize);
    DecodedBlocks decoded(reader);
    converting_.Wait();  // the last input's end is written
    converter_.reset();
    writeFailed_ = false;
    if (from_ != 0) converter_.emplace(from_, references_);
    textUsed_ = 0;
    while (!decoded.Done()) {
        textUsed_ += decoded.Step(text_[current_].get() + textUsed_);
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

// Hands the decoded text to the second thread and decodes on into the other buffer.
bool Utf8DocumentStream::ConvertText(bool final) {
    converting_.Wait();
    if (writeFailed_) return false;
    const std::string_view text = Text();
    current_ ^= 1;
    textUsed_ = 0;
    converting_.Run([this, text, final] { writeFailed_ = !WriteUtf8(text, final); });
    if (!final) return true;
    converting_.Wait();
    return !writeFailed_;
}

bool Utf8DocumentStream::WriteUtf8(std::string_view text, bool final) {
    if (blockUsed_ + Utf8Converter::MaxOutput(text.size()) > blockCapacity_ && !WriteBlock()) {
        return false;
    }
    char* end = converter_->Convert(text, block_.get() + blockUsed_);
    if (final) end = converter_->Finish(end);
    blockUsed_ = end - block_.get();
    return blockUsed_ < kBlockSize || WriteBlock();
}

bool Utf8DocumentStream::Flush() {
    converting_.Wait();
    return WriteBlock();
}

bool Utf8DocumentStream::WriteBlock() {
    const bool ok = out_.Write(std::string_view(block_.get(), blockUsed_));
    blockUsed_ = 0;
    return ok;
}

}  // namespace kowabi::tools
