#include "tools/utf8_document_stream.h"

#include <string.h>

#include <algorithm>
#include <new>
#include <span>
#include <string_view>
#include <system_error>
#include <thread>
#include <vector>

#include "convert/charset_detect.h"
#include "convert/decoded_blocks.h"
#include "convert/form_parts.h"
#include "convert/text_mode_reader.h"
#include "platform/files/file_byte_source.h"
#include "platform/files/safe_file_writer.h"
#include "res/document_limits.h"
#include "tools/file_parts.h"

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

// A part's text and its UTF-8, decoded and converted by a converter of its own in a worker.
class ConvertedPart {
  public:
    explicit ConvertedPart(std::size_t mostRaw)
        : text_(new char[MaxPartText(mostRaw)]),
          utf8_(new char[Utf8Converter::MaxOutput(MaxPartText(mostRaw))]) {}

    // raw has kPartRoom writable bytes before it; `last`: the input ends with it.
    void Convert(std::span<char> raw, bool last, int codePage, bool references) {
        const std::size_t textUsed = DecodePart(raw, text_.get());
        converter_.emplace(codePage, references);
        char* end = converter_->Convert(std::string_view(text_.get(), textUsed), utf8_.get());
        if (last) end = converter_->Finish(end);
        utf8Used_ = static_cast<std::size_t>(end - utf8_.get());
    }
    std::string_view Utf8() const { return {utf8_.get(), utf8Used_}; }
    const Utf8Converter& Converter() const { return *converter_; }

  private:
    std::unique_ptr<char[]> text_;
    std::unique_ptr<char[]> utf8_;
    std::size_t utf8Used_ = 0;
    std::optional<Utf8Converter> converter_;
};

struct Utf8DocumentStream::Part {
    std::unique_ptr<char[]> room{new char[kPartRoom + kPartBytes]};
    char* bytes() const { return room.get() + kPartRoom; }
    std::size_t size = 0;
    bool last = false;  // the input ends with it
    ConvertedPart converted{kPartBytes};
    bool outOfMemory = false;         // its conversion ran out of memory
    std::atomic<TurnNumber> free{1};  // 0 from its conversion until it is written
};

// A file's parts, each decoded and converted in its slot, and written in turn.
class Utf8DocumentStream::FileWork : public PartWork {
  public:
    FileWork(Utf8DocumentStream& stream, int codePage, const PartLayout& layout)
        : stream_(stream), codePage_(codePage) {
        slots_.reserve(layout.Slots());
        for (std::size_t i = 0; i < layout.Slots(); ++i) slots_.emplace_back(layout.MostBytes());
    }
    void Work(std::size_t slot, std::span<char> raw, bool endsInput) override {
        slots_[slot].Convert(raw, endsInput, codePage_, stream_.references_);
    }
    bool Write(std::size_t slot) override { return stream_.WriteConverted(slots_[slot]); }

  private:
    Utf8DocumentStream& stream_;
    const int codePage_;
    std::vector<ConvertedPart> slots_;
};

Utf8DocumentStream::Utf8DocumentStream(SafeFileWriter& out, int fromCodePage, bool references)
    : out_(out),
      from_(fromCodePage),
      references_(references),
      parts_(new Part[2 * kWorkers]),
      carry_(new char[kPartBytes]),
      text_(new char[kMostText]),
      utf8_(new char[Utf8Converter::MaxOutput(kMostText)]) {}

Utf8DocumentStream::~Utf8DocumentStream() = default;

bool Utf8DocumentStream::DecodeFile(FileByteSource& in) {
    return DecodeInput(in, &in);
}

bool Utf8DocumentStream::Decode(ByteSource& in) {
    return DecodeInput(in, nullptr);
}

bool Utf8DocumentStream::DecodeInput(ByteSource& in, FileByteSource* file) {
    converter_.reset();
    if (from_ != 0) converter_.emplace(from_, references_);
    carried_ = 0;
    textUsed_ = 0;
    sourceOver_ = false;
    rest_ = nullptr;
    while (!converter_) {
        Part& part = parts_[0];
        if (!ReadPart(in, part)) return DecodeRest(in, part);
        DecodeForDetection(part);
        if (converter_ && !WriteText(part.last)) return false;
        if (part.last) return true;
    }
    const int codePage = converter_->CodePage();
    if (file != nullptr) {
        // The bytes carried over from the reads so far start the first part.
        const auto work = [&](const PartLayout& layout) {
            return FileWork(*this, codePage, layout);
        };
        switch (RunParts(*file, carried_, work)) {
            case PartsEnd::kFailed:
                return false;
            case PartsEnd::kInputOver:
                return true;
            case PartsEnd::kReadOn:
                carried_ = 0;  // read again with the parts
                break;
            case PartsEnd::kNone:
                break;
        }
    }
    tickets_ = 0;
    reads_.Reset();
    for (std::size_t i = 0; i < kDone; ++i) done_[i].ticket = 0;
    readingOver_ = false;
    failed_ = false;
    outOfMemory_ = false;
    std::vector<std::thread> workers;
    try {
        for (std::size_t i = 0; i < kWorkers; ++i) {
            workers.emplace_back([this, &in, i, codePage] { Work(in, &parts_[2 * i], codePage); });
        }
    } catch (const std::system_error&) {
        // Fewer workers: they take the parts as they come.
    }
    if (workers.empty()) {
        Part& carried = parts_[0];
        memcpy(carried.bytes(), carry_.get(), carried_);
        carried.size = carried_;
        return DecodeRest(in, carried);
    }
    WriteParts();
    for (std::thread& worker : workers) worker.join();
    if (outOfMemory_) throw std::bad_alloc();  // for the caller, as one in this thread
    if (failed_) return false;
    return rest_ == nullptr || DecodeRest(in, *rest_);
}

void Utf8DocumentStream::Work(ByteSource& in, Part* parts, int codePage) {
    // Two parts: one is read and converted while the other waits to be written.
    for (int next = 0;; next ^= 1) {
        Part& part = parts[next];
        AwaitValue(part.free, 1);
        const Turn::Number ticket = tickets_.fetch_add(1);
        reads_.Await(ticket);
        const bool reading = !readingOver_ && !failed_ && !outOfMemory_;
        const bool cut = reading && ReadPart(in, part);
        if (reading && !cut) rest_ = &part;
        readingOver_ = !cut || part.last;
        reads_.Pass();
        if (!cut) {
            Publish(ticket, nullptr);
            return;
        }
        try {
            part.converted.Convert({part.bytes(), part.size}, part.last, codePage, references_);
            part.outOfMemory = false;
        } catch (const std::bad_alloc&) {
            // Its bytes cannot be read again: the writer stops at it, and Decode reports the
            // shortage once the workers are done.
            part.outOfMemory = true;
            outOfMemory_.store(true, std::memory_order_relaxed);
        }
        part.free.store(0, std::memory_order_relaxed);
        Publish(ticket, &part);
        if (part.last) return;
    }
}

void Utf8DocumentStream::Publish(Turn::Number ticket, Part* part) {
    Done& done = done_[ticket % kDone];
    done.part = part;
    SetValue(done.ticket, ticket + 1);
}

void Utf8DocumentStream::WriteParts() {
    for (Turn::Number ticket = 0;; ++ticket) {
        Done& done = done_[ticket % kDone];
        AwaitValue(done.ticket, ticket + 1);
        Part* part = done.part;
        if (part == nullptr) return;  // reading is over
        if (part->outOfMemory || !WriteConverted(part->converted)) {
            failed_ = true;  // the workers stop reading, and the parts read are let go
        }
        const bool last = part->last;
        SetValue(part->free, 1);
        if (last) return;
    }
}

bool Utf8DocumentStream::WriteConverted(const ConvertedPart& part) {
    // The text before the part ended where decoding may begin afresh: the converter holds
    // nothing.
    converter_->TakeOver(part.Converter());
    return !failed_ && out_.Write(part.Utf8());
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

bool Utf8DocumentStream::DecodeRest(ByteSource& in, Part& part) {
    PrefixedSource source(std::string_view(part.bytes(), part.size), in, sourceOver_);
    TextModeReader reader(source, kReadBufferSize);
    DecodedBlocks decoded(reader);
    while (!decoded.Done()) {
        textUsed_ += decoded.Step(text_.get() + textUsed_);
        if (!converter_ && textUsed_ >= kDetectBytes) {
            converter_.emplace(
                DetectCodePage(std::string_view(text_.get(), kDetectBytes), TextExtent::kFirstPart),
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
