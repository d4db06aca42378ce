#include "tools/utf8_document_stream.h"

#include <string.h>

#include <algorithm>
#include <span>
#include <string_view>

#include "convert/charset_detect.h"
#include "convert/decoded_blocks.h"
#include "convert/form_parts.h"
#include "convert/text_mode_reader.h"
#include "platform/files/safe_file_writer.h"
#include "res/document_limits.h"

namespace kowabi::tools {
namespace {

static_assert(kReadBufferSize == TextModeReader::kDefaultPieceBufferSize,
              "parts are decoded with the pieces of the document's reader");

// Text decoded in this thread is converted in parts of about this size.
constexpr std::size_t kConvertBytes = std::size_t{1} << 20;
constexpr std::size_t kMostText =
    std::max(Utf8DocumentStream::kDetectBytes + MaxPartText(Utf8DocumentStream::kPartBytes),
             kConvertBytes + DecodedBlocks::kMaxStep);

// Bytes already read, then the rest of the input.
class PrefixedSource : public ByteSource {
  public:
    PrefixedSource(std::string_view prefix, ByteSource& rest, bool restOver)
        : prefix_(prefix), rest_(rest), restOver_(restOver) {}
    std::size_t Read(char* buf, std::size_t n) override {
        if (prefix_.empty()) return restOver_ ? 0 : rest_.Read(buf, n);
        n = std::min(n, prefix_.size());
        memcpy(buf, prefix_.data(), n);
        prefix_.remove_prefix(n);
        return n;
    }

  private:
    std::string_view prefix_;
    ByteSource& rest_;
    bool restOver_;
};

}  // namespace

struct Utf8DocumentStream::Part {
    std::unique_ptr<char[]> room{new char[kPartRoom + kPartBytes]};
    char* bytes() const { return room.get() + kPartRoom; }
    std::size_t size = 0;
    bool last = false;  // the input ends with it
    std::unique_ptr<char[]> text{new char[MaxPartText(kPartBytes)]};
    std::unique_ptr<char[]> utf8{new char[Utf8Converter::MaxOutput(MaxPartText(kPartBytes))]};
    std::size_t utf8Used = 0;
    std::optional<Utf8Converter> converter;
    BackgroundTask work;  // last, so it stops before what its jobs use goes

    // Decodes and converts the part, in its own thread.
    void Convert(int codePage, bool references) {
        const std::size_t textUsed = DecodePart({bytes(), size}, text.get());
        converter.emplace(codePage, references);
        char* end = converter->Convert(std::string_view(text.get(), textUsed), utf8.get());
        if (last) end = converter->Finish(end);
        utf8Used = static_cast<std::size_t>(end - utf8.get());
    }
};

Utf8DocumentStream::Utf8DocumentStream(SafeFileWriter& out, int fromCodePage, bool references)
    : out_(out),
      from_(fromCodePage),
      references_(references),
      parts_(new Part[kWorkers]),
      carry_(new char[kPartBytes]),
      text_(new char[kMostText]),
      utf8_(new char[Utf8Converter::MaxOutput(kMostText)]) {}

Utf8DocumentStream::~Utf8DocumentStream() = default;

bool Utf8DocumentStream::Decode(ByteSource& in) {
    converter_.reset();
    if (from_ != 0) converter_.emplace(from_, references_);
    carried_ = 0;
    textUsed_ = 0;
    sourceOver_ = false;
    inputOver_ = false;
    bool ok = true;
    std::size_t first = 0;
    std::size_t inFlight = 0;
    while (ok && !sourceOver_ && !inputOver_) {
        Part& part = parts_[(first + inFlight) % kWorkers];
        if (!ReadPart(in, part)) {
            for (; inFlight > 0; --inFlight, first = (first + 1) % kWorkers) {
                ok = WritePart(parts_[first]) && ok;
            }
            ok = ok && DecodeRest(in, part);
            break;
        }
        if (!converter_) {
            DecodeForDetection(part);
            if (converter_) ok = WriteText(part.last);
            inputOver_ = part.last;
            continue;
        }
        const int codePage = converter_->CodePage();
        part.work.Run([&part, codePage, this] { part.Convert(codePage, references_); });
        if (++inFlight == kWorkers) {
            ok = WritePart(parts_[first]);
            first = (first + 1) % kWorkers;
            --inFlight;
        }
    }
    for (; inFlight > 0; --inFlight, first = (first + 1) % kWorkers) {
        ok = WritePart(parts_[first]) && ok;
    }
    return ok;
}

bool Utf8DocumentStream::ReadPart(ByteSource& in, Part& part) {
    memcpy(part.bytes(), carry_.get(), carried_);
    std::size_t size = carried_;
    carried_ = 0;
    while (size < kPartBytes && !sourceOver_) {
        const std::size_t n = in.Read(part.bytes() + size, kPartBytes - size);
        // Not read past a Ctrl-Z: a pipe may stay open after it with nothing more to give.
        sourceOver_ = n == 0 || EndsInput(std::string_view(part.bytes() + size, n));
        size += n;
    }
    part.size = size;
    part.last = sourceOver_;
    if (part.last) return true;
    const std::size_t cut = FreshStart(std::string_view(part.bytes(), size));
    if (cut == 0) return false;
    carried_ = size - cut;
    memcpy(carry_.get(), part.bytes() + cut, carried_);
    part.size = cut;
    return true;
}

void Utf8DocumentStream::DecodeForDetection(Part& part) {
    textUsed_ += DecodePart({part.bytes(), part.size}, text_.get() + textUsed_);
    const std::string_view text(text_.get(), textUsed_);
    if (textUsed_ >= kDetectBytes) {
        converter_.emplace(DetectCodePage(text.substr(0, kDetectBytes), TextExtent::kFirstPart),
                           references_);
    } else if (part.last) {
        converter_.emplace(DetectCodePage(text, TextExtent::kWhole), references_);
    }
}

bool Utf8DocumentStream::WritePart(Part& part) {
    part.work.Wait();
    if (inputOver_) return true;  // read past the end of the input, and not written
    inputOver_ = part.last;
    // The text before the part ended after an LF: the converter holds nothing.
    converter_->TakeOver(*part.converter);
    return out_.Write(std::string_view(part.utf8.get(), part.utf8Used));
}

bool Utf8DocumentStream::DecodeRest(ByteSource& in, Part& part) {
    PrefixedSource source(std::string_view(part.bytes(), part.size), in, sourceOver_);
    TextModeReader reader(source, kReadBufferSize);
    DecodedBlocks decoded(reader);
    while (!decoded.Done()) {
        textUsed_ += decoded.Step(text_.get() + textUsed_);
        if (!converter_ && textUsed_ >= kDetectBytes) {
            converter_.emplace(DetectCodePage(std::string_view(text_.get(), kDetectBytes),
                                              TextExtent::kFirstPart),
                               references_);
        }
        if (converter_ && textUsed_ >= kConvertBytes && !WriteText(false)) return false;
    }
    if (!converter_) {
        converter_.emplace(
            DetectCodePage(std::string_view(text_.get(), textUsed_), TextExtent::kWhole),
            references_);
    }
    return WriteText(true);
}

bool Utf8DocumentStream::WriteText(bool final) {
    char* end = converter_->Convert(std::string_view(text_.get(), textUsed_), utf8_.get());
    if (final) end = converter_->Finish(end);
    textUsed_ = 0;
    return out_.Write(std::string_view(utf8_.get(), static_cast<std::size_t>(end - utf8_.get())));
}

}  // namespace kowabi::tools
