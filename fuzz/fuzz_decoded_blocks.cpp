// Decoding in blocks against the piece-by-piece load, on every kernel this machine runs: the
// same bytes whatever the piece size and wherever the source's reads end.

#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <memory>
#include <string>

#include "convert/decoded_blocks.h"
#include "convert/decoded_pieces.h"
#include "convert/document_reader.h"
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

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzedDataProvider fdp(data, size);
    const size_t bufferSize = fdp.ConsumeBool() ? kowabi::TextModeReader::kDefaultPieceBufferSize
                                                : fdp.ConsumeIntegralInRange<size_t>(2, 40);
    const size_t maxPerRead = fdp.ConsumeIntegralInRange<size_t>(0, 3000);
    const std::string raw = fdp.ConsumeRemainingBytesAsString();
    for (auto kernel : {FormDecoder::Kernel::kScalar, FormDecoder::Kernel::kSsse3,
                        FormDecoder::Kernel::kAvx2, FormDecoder::Kernel::kAvx512}) {
        if (!FormDecoder::Supported(kernel)) continue;
        KOWABI_FUZZ_CHECK(BlockPath(kernel, raw, bufferSize, maxPerRead) ==
                          PiecePath(kernel, raw, bufferSize));
    }
    return 0;
}
