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
    // Read and cut at a line end; reading was over before its turn; or read, but uncut.
    enum State { kRead, kUnread, kUncut } state = kUnread;
    std::unique_ptr<char[]> text{new char[MaxPartText(kPartBytes)]};
    std::unique_ptr<char[]> utf8{new char[Utf8Converter::MaxOutput(MaxPartText(kPartBytes))]};
    std::size_t utf8Used = 0;
    std::optional<Utf8Converter> converter;
    std::condition_variable turnCame;  // to read (with the stream's turns_)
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
    Part* rest = nullptr;  // a part with no line end to cut at
    while (!converter_) {
        Part& part = parts_[0];
        if (!ReadPart(in, part)) {
            rest = &part;
            break;
        }
        DecodeForDetection(part);
        if (converter_ && !WriteText(part.last)) return false;
        if (part.last) return true;
    }
    bool ok = true;
    if (rest == nullptr) {
        {
            std::lock_guard lock(turns_);
            turn_ = 0;
            readingOver_ = false;
        }
        const int codePage = converter_->CodePage();
        std::size_t launched = 0;
        for (bool reading = true; reading; ++launched) {
            Part& part = parts_[launched % kWorkers];
            if (launched >= kWorkers) {
                ok = WritePart(part, rest) && ok;
            }
            part.work.Run([this, &in, &part, launched, codePage] {
                ReadAndConvert(in, part, launched, codePage);
            });
            std::lock_guard lock(turns_);
            reading = ok && !readingOver_;
        }
        for (std::size_t i = launched > kWorkers ? launched - kWorkers : 0; i < launched; ++i) {
            ok = WritePart(parts_[i % kWorkers], rest) && ok;
        }
    }
    return ok && (rest == nullptr || DecodeRest(in, *rest));
}

void Utf8DocumentStream::ReadAndConvert(ByteSource& in, Part& part, std::size_t turn,
                                        int codePage) {
    {
        std::unique_lock lock(turns_);
        part.turnCame.wait(lock, [&] { return turn_ == turn; });
        part.state = readingOver_ ? Part::kUnread : Part::kRead;
    }
    if (part.state == Part::kRead && !ReadPart(in, part)) part.state = Part::kUncut;
    {
        std::lock_guard lock(turns_);
        readingOver_ = readingOver_ || part.state == Part::kUncut || part.last;
        ++turn_;
    }
    parts_[(turn + 1) % kWorkers].turnCame.notify_one();  // the next turn is that part's
    if (part.state == Part::kRead) part.Convert(codePage, references_);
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

bool Utf8DocumentStream::WritePart(Part& part, Part*& rest) {
    part.work.Wait();
    if (part.state == Part::kUncut) rest = &part;
    if (part.state != Part::kRead) return true;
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
