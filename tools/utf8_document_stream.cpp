#include "tools/utf8_document_stream.h"

#include <string.h>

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
// The most text of a part, and the least whose halves are worth converting side by side.
constexpr std::size_t kMostText =
    std::max(Utf8DocumentStream::kDetectBytes, kConvertBytes) + kStepBytes;
constexpr std::size_t kLeastHalved = std::size_t{256} << 10;

// Where a part is cut in two for converting side by side: after the last LF of its first half,
// where no character or reference goes on. 0 when it is not cut.
std::size_t HalfwayCut(std::string_view text) {
    if (text.size() < kLeastHalved) return 0;
    const void* lf = memrchr(text.data(), '\n', text.size() / 2);
    return lf == nullptr ? 0
                         : static_cast<std::size_t>(static_cast<const char*>(lf) - text.data()) + 1;
}

}  // namespace

Utf8DocumentStream::Utf8DocumentStream(SafeFileWriter& out, int fromCodePage, bool references)
    : out_(out),
      from_(fromCodePage),
      references_(references),
      blockCapacity_(kBlockSize +
                     Utf8Converter::MaxOutput(Utf8DocumentStream::kDetectBytes + kStepBytes)) {
    for (auto& text : text_) text = std::make_unique<char[]>(kMostText);
    block_ = std::make_unique<char[]>(blockCapacity_);
    second_ = std::make_unique<char[]>(Utf8Converter::MaxOutput(kMostText));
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
    if (const std::size_t cut = HalfwayCut(text)) return WriteUtf8InHalves(text, cut, final);
    if (blockUsed_ + Utf8Converter::MaxOutput(text.size()) > blockCapacity_ && !WriteBlock()) {
        return false;
    }
    char* end = converter_->Convert(text, block_.get() + blockUsed_);
    if (final) end = converter_->Finish(end);
    blockUsed_ = end - block_.get();
    return blockUsed_ < kBlockSize || WriteBlock();
}

bool Utf8DocumentStream::WriteUtf8InHalves(std::string_view text, std::size_t cut, bool final) {
    if (blockUsed_ + Utf8Converter::MaxOutput(cut) > blockCapacity_ && !WriteBlock()) return false;
    Utf8Converter after(converter_->CodePage(), references_);
    char* secondEnd = nullptr;
    halves_.Run([&] {
        secondEnd = after.Convert(text.substr(cut), second_.get());
        if (final) secondEnd = after.Finish(secondEnd);
    });
    blockUsed_ = converter_->Convert(text.substr(0, cut), block_.get() + blockUsed_) - block_.get();
    halves_.Wait();
    converter_->TakeOver(after);  // the first half ends after an LF: it holds nothing
    return WriteBlock() && out_.Write(std::string_view(second_.get(), secondEnd - second_.get()));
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
