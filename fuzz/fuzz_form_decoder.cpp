// The form decoder cut into feeds of sizes taken from the input: every kernel gives the
// reference decoding however the input is cut, writes inside the room MaxOutput promises, and
// its PendingBytes is the output since the last field end.

#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "convert/form_decoder.h"
#include "fuzz/fuzz_check.h"
#include "tests/convert/decoder_kernels.h"
#include "tests/convert/form_reference.h"

namespace {

using kowabi::FormDecoder;

// The text split as FuzzedDataProvider likes it: each feed's size from the back of the data,
// its bytes from the front, so the front of a seed file is the text decoded.
std::vector<std::string> SplitFeeds(const uint8_t* data, size_t size) {
    FuzzedDataProvider fdp(data, size);
    std::vector<std::string> feeds;
    while (fdp.remaining_bytes() > 0) {
        size_t n = fdp.ConsumeIntegralInRange<size_t>(0, fdp.remaining_bytes());
        feeds.push_back(fdp.ConsumeBytesAsString(n));
    }
    return feeds;
}

// Decodes one feed into a block of exactly the promised room, so that the sanitizer sees any
// write past it, and appends the result.
void DecodeFeed(FormDecoder& decoder, const std::string& feed, std::string& out) {
    // A copy of its own size, so that a read past the feed is seen too.
    std::unique_ptr<char[]> in(new char[feed.size()]);
    feed.copy(in.get(), feed.size());
    const size_t room = FormDecoder::MaxOutput(feed.size());
    std::unique_ptr<char[]> buf(new char[room]);
    const size_t n = decoder.Decode(std::string_view(in.get(), feed.size()), buf.get());
    KOWABI_FUZZ_CHECK(n <= room);
    out.append(buf.get(), n);
}

void Finish(FormDecoder& decoder, std::string& out) {
    std::unique_ptr<char[]> buf(new char[FormDecoder::kMaxFinishOutput]);
    const size_t n = decoder.Finish(buf.get());
    KOWABI_FUZZ_CHECK(n <= FormDecoder::kMaxFinishOutput);
    out.append(buf.get(), n);
    KOWABI_FUZZ_CHECK(decoder.PendingBytes() == 0);
}

// Feeds the pieces one by one, checking PendingBytes after each against the reference's field
// ends, and returns the whole output.
std::string DecodeChecked(FormDecoder& decoder, const std::vector<std::string>& feeds,
                          const kowabi::testing::ReferenceDecode& ref) {
    std::string out;
    size_t fed = 0;
    size_t passed = 0;  // reference field ends fed so far
    for (const auto& feed : feeds) {
        DecodeFeed(decoder, feed, out);
        fed += feed.size();
        while (passed < ref.fieldEnds.size() && ref.fieldEnds[passed].first < fed) ++passed;
        const size_t whole = passed == 0 ? 0 : ref.fieldEnds[passed - 1].second;
        KOWABI_FUZZ_CHECK(decoder.PendingBytes() <= out.size());
        KOWABI_FUZZ_CHECK(out.size() - decoder.PendingBytes() == whole);
    }
    Finish(decoder, out);
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::vector<std::string> feeds = SplitFeeds(data, size);
    std::string whole;
    for (const auto& feed : feeds) whole += feed;
    const auto ref = kowabi::testing::DecodeReference(whole);

    for (auto kernel : kowabi::testing::SupportedKernels()) {
        // One decoder for both runs: after Finish it starts afresh.
        FormDecoder decoder(kernel);
        KOWABI_FUZZ_CHECK(DecodeChecked(decoder, {whole}, ref) == ref.out);
        KOWABI_FUZZ_CHECK(DecodeChecked(decoder, feeds, ref) == ref.out);
    }
    return 0;
}
