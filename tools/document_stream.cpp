/*
 * Decodes form data into a SafeFileWriter. DecodeFile first lets RunParts decode what it can in
 * parts, whose texts go to the writer without passing through block_, and then reads on with
 * Decode through a ReadAheadSource, unless the parts failed or the input is over.
 */
#include "tools/document_stream.h"

#include <string_view>
#include <vector>

#include "convert/decoded_blocks.h"
#include "convert/form_parts.h"
#include "convert/text_mode_reader.h"
#include "platform/files/file_byte_source.h"
#include "platform/files/safe_file_writer.h"
#include "res/document_limits.h"
#include "tools/file_parts.h"
#include "tools/read_ahead_source.h"

namespace kowabi::tools {

static_assert(kReadBufferSize == TextModeReader::kDefaultPieceBufferSize,
              "parts are decoded with the pieces of the document's reader");

// Each part decoded into a text of its slot's, written in turn after what the stream held.
class DocumentStream::Parts : public PartWork {
  public:
    Parts(DocumentStream& stream, const PartLayout& layout)
        : stream_(stream), texts_(layout.Slots()) {
        // Sized once for the largest part the layout allows, so a slot's buffer serves one part
        // after another and Work need not allocate it.
        for (Text& text : texts_) text.bytes.reset(new char[MaxPartText(layout.MostBytes())]);
    }
    void Work(std::size_t slot, std::span<char> raw, bool) override {
        texts_[slot].size = DecodePart(raw, texts_[slot].bytes.get());
    }
    bool Write(std::size_t slot) override {
        // What the block holds was decoded before this part, so it has to reach the writer first.
        if (stream_.used_ > 0 && !stream_.Flush()) return false;
        return stream_.out_.Write(std::string_view(texts_[slot].bytes.get(), texts_[slot].size));
    }

  private:
    struct Text {
        std::unique_ptr<char[]> bytes;
        std::size_t size = 0;
    };
    DocumentStream& stream_;
    std::vector<Text> texts_;
};

// A block is written once it is full; past that mark it still takes one more step.
DocumentStream::DocumentStream(SafeFileWriter& out)
    : out_(out), block_(new char[kBlockSize + DecodedBlocks::kMaxStep]) {}

bool DocumentStream::Decode(ByteSource& in) {
    TextModeReader reader(in, kReadBufferSize);
    DecodedBlocks decoded(reader);
    while (!decoded.Done()) {
        used_ += decoded.Step(block_.get() + used_);
        // Keeps used_ below kBlockSize before each step, so the kMaxStep bytes beyond it are
        // always enough room.
        if (used_ >= kBlockSize && !Flush()) return false;
    }
    // Less than a full block may still be waiting in block_; it is written by a later Flush.
    return true;
}

bool DocumentStream::DecodeFile(FileByteSource& in) {
    switch (RunParts(in, 0, [this](const PartLayout& layout) { return Parts(*this, layout); })) {
        case PartsEnd::kFailed:
            return false;
        case PartsEnd::kInputOver:
            return true;
        case PartsEnd::kNone:
        case PartsEnd::kReadOn:
            break;
    }
    ReadAheadSource ahead(in);
    return Decode(ahead);
}

bool DocumentStream::Flush() {
    const bool ok = out_.Write(std::string_view(block_.get(), used_));
    // Reset after a failed write too, so that text is dropped and not tried again.
    used_ = 0;
    return ok;
}

}  // namespace kowabi::tools
