// Decoding in blocks against the piece-by-piece load, on every kernel this machine runs: the
// same bytes whatever the piece size and wherever the source's reads end. And the input cut
// where decoding may begin afresh after any offset, each side decoded on its own, gives the
// same bytes as the whole.

#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>

#include "convert/decoded_blocks.h"
#include "convert/decoded_pieces.h"
#include "convert/document_reader.h"
#include "convert/form_parts.h"
#include "convert/memory_source.h"
#include "convert/text_mode_reader.h"
#include "fuzz/fuzz_check.h"

namespace {

using kowabi::FormDecoder;

std::string PiecePath(FormDecoder::Kernel kernel, const std::string& raw, size_t bufferSize) {
    kowabi::MemorySource src(raw);
    kowabi::TextModeReader reader(src, bufferSize);
    kowabi::DecodedPieces pieces(kernel);
    std::string out;
    ReadDocument(reader, pieces, out);
    return out;
}

std::string BlockPath(FormDecoder::Kernel kernel, const std::string& raw, size_t bufferSize,
                      size_t maxPerRead) {
    kowabi::MemorySource src(raw, maxPerRead);
    kowabi::TextModeReader reader(src, bufferSize);
    kowabi::DecodedBlocks decoded(reader, kernel);
    auto step = std::make_unique<char[]>(kowabi::DecodedBlocks::kMaxStep);
    std::string out;
    while (!decoded.Done()) out.append(step.get(), decoded.Step(step.get()));
    return out;
}

// The text of raw cut at the first fresh start after `from`, when there is one.
bool CutsAlike(const std::string& raw, size_t from) {
    const size_t fresh = kowabi::FirstFreshStart(std::string_view(raw).substr(from));
    if (fresh == std::string_view::npos) return true;
    const size_t cut = from + fresh;
    std::string part(kowabi::kPartRoom + cut, '\0');
    std::copy_n(raw.data(), cut, part.data() + kowabi::kPartRoom);
    std::string text(kowabi::MaxPartText(cut), '\0');
    text.resize(kowabi::DecodePart({part.data() + kowabi::kPartRoom, cut}, text.data()));
    const size_t size = kowabi::TextModeReader::kDefaultPieceBufferSize;
    const FormDecoder::Kernel kernel = FormDecoder::Best();
    // A Ctrl-Z in the first side ends the input there: nothing after it counts.
    if (!kowabi::EndsInput(std::string_view(raw).substr(0, cut))) {
        text += BlockPath(kernel, raw.substr(cut), size, 0);
    }
    return text == PiecePath(kernel, raw, size);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzedDataProvider fdp(data, size);
    const size_t bufferSize = fdp.ConsumeBool() ? kowabi::TextModeReader::kDefaultPieceBufferSize
                                                : fdp.ConsumeIntegralInRange<size_t>(2, 40);
    const size_t maxPerRead = fdp.ConsumeIntegralInRange<size_t>(0, 3000);
    const size_t cutFrom = fdp.ConsumeIntegral<uint16_t>();
    const std::string raw = fdp.ConsumeRemainingBytesAsString();
    KOWABI_FUZZ_CHECK(CutsAlike(raw, std::min(cutFrom, raw.size())));
    for (auto kernel : {FormDecoder::Kernel::kScalar, FormDecoder::Kernel::kSsse3,
                        FormDecoder::Kernel::kAvx2, FormDecoder::Kernel::kAvx512}) {
        if (!FormDecoder::Supported(kernel)) continue;
        KOWABI_FUZZ_CHECK(BlockPath(kernel, raw, bufferSize, maxPerRead) ==
                          PiecePath(kernel, raw, bufferSize));
    }
    return 0;
}
