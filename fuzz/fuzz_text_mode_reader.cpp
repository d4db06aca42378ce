// The text-mode reader over a source whose reads return sizes taken from the input: it gives
// the same pieces and positions as one big read and as the plain reference, every piece ends
// after an LF, when full or at the end, and the source is never asked again after its end.

#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "convert/byte_source.h"
#include "convert/memory_source.h"
#include "convert/text_mode_reader.h"
#include "fuzz/fuzz_check.h"
#include "tests/convert/text_mode_reference.h"

namespace {

using kowabi::TextModeReader;

using kowabi::testing::Piece;
using kowabi::testing::ReferencePieces;

// Reads of the given sizes in turn, round and round; none past the end of the data.
class ChoppySource : public kowabi::ByteSource {
  public:
    ChoppySource(std::string_view data, std::vector<size_t> sizes)
        : rest_(data), sizes_(std::move(sizes)) {}

    size_t Read(char* buf, size_t n) override {
        KOWABI_FUZZ_CHECK(!ended_);  // a source that said "end" is not asked again
        KOWABI_FUZZ_CHECK(n > 0);
        n = std::min({n, rest_.size(), sizes_[next_++ % sizes_.size()]});
        std::memcpy(buf, rest_.data(), n);
        rest_.remove_prefix(n);
        ended_ = n == 0;
        return n;
    }

  private:
    std::string_view rest_;
    std::vector<size_t> sizes_;
    size_t next_ = 0;
    bool ended_ = false;
};

std::vector<Piece> ReadAll(kowabi::ByteSource& src, size_t bufferSize) {
    TextModeReader reader(src, bufferSize);
    std::vector<Piece> pieces;
    while (auto piece = reader.NextPiece()) pieces.push_back({std::string(*piece), reader.Tell()});
    KOWABI_FUZZ_CHECK(!reader.NextPiece().has_value());  // the end stays the end
    return pieces;
}

// Each piece but the last ends after an LF or fills the buffer; none is empty or too long.
void CheckPieceEnds(const std::vector<Piece>& pieces, size_t bufferSize) {
    for (size_t i = 0; i < pieces.size(); ++i) {
        const std::string& text = pieces[i].text;
        KOWABI_FUZZ_CHECK(!text.empty() && text.size() <= bufferSize - 1);
        const bool last = i + 1 == pieces.size();
        KOWABI_FUZZ_CHECK(last || text.back() == '\n' || text.size() == bufferSize - 1);
        KOWABI_FUZZ_CHECK(text.find('\n') == std::string::npos ||
                          text.find('\n') == text.size() - 1);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The reader's settings from the back of the data, the file from the front.
    FuzzedDataProvider fdp(data, size);
    const size_t bufferSize = fdp.ConsumeBool() ? TextModeReader::kDefaultPieceBufferSize
                                                : fdp.ConsumeIntegralInRange<size_t>(2, 40);
    std::vector<size_t> sizes(fdp.ConsumeIntegralInRange<size_t>(1, 8));
    for (auto& s : sizes) s = fdp.ConsumeIntegralInRange<size_t>(1, 3000);
    const std::string raw = fdp.ConsumeRemainingBytesAsString();

    kowabi::MemorySource oneRead(raw);
    const auto expected = ReadAll(oneRead, bufferSize);
    KOWABI_FUZZ_CHECK(expected == ReferencePieces(raw, bufferSize));
    CheckPieceEnds(expected, bufferSize);

    ChoppySource choppy(raw, sizes);
    KOWABI_FUZZ_CHECK(ReadAll(choppy, bufferSize) == expected);
    return 0;
}
