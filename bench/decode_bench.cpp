#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <string>

#include "bench/form_data_gen.h"
#include "convert/decoded_pieces.h"
#include "convert/document_reader.h"
#include "convert/form_decoder.h"
#include "convert/memory_source.h"
#include "convert/text_mode_reader.h"

namespace kowabi {
namespace {

// Decodes the whole data in feeds of state.range(0) bytes with the kernel state.range(1).
void BM_FormDecode(benchmark::State& state) {
    const auto kernel = static_cast<FormDecoder::Kernel>(state.range(1));
    if (!FormDecoder::Supported(kernel)) {
        state.SkipWithError("kernel not supported here");
        return;
    }
    const std::string& data = bench::SharedFormData(false);
    const size_t feed = static_cast<size_t>(state.range(0));
    std::unique_ptr<char[]> out(new char[FormDecoder::MaxOutput(data.size()) + 8]);
    size_t written = 0;
    for (auto _ : state) {
        FormDecoder decoder(kernel);
        char* o = out.get();
        for (size_t at = 0; at < data.size(); at += feed) {
            o += decoder.Decode(std::string_view(data).substr(at, feed), o);
        }
        o += decoder.Finish(o);
        written = static_cast<size_t>(o - out.get());
        benchmark::DoNotOptimize(out.get());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * data.size()));
    state.counters["out_ratio"] = static_cast<double>(written) / static_cast<double>(data.size());
}
BENCHMARK(BM_FormDecode)
    ->ArgNames({"feed", "kernel"})
    ->ArgsProduct({{1023, 1 << 20}, {0, 1, 2, 3}})
    ->Unit(benchmark::kMillisecond);

// The same through the string-appending overload, as a loader growing one text would use it.
void BM_FormDecodeToString(benchmark::State& state) {
    const std::string& data = bench::SharedFormData(false);
    std::string out;
    out.reserve(FormDecoder::MaxOutput(data.size()));
    for (auto _ : state) {
        out.clear();
        FormDecoder decoder;
        for (size_t at = 0; at < data.size(); at += 1023) {
            decoder.Decode(std::string_view(data).substr(at, 1023), out);
        }
        decoder.Finish(out);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * data.size()));
}
BENCHMARK(BM_FormDecodeToString)->Unit(benchmark::kMillisecond);

// A file with CR LF line ends read in text-mode pieces and decoded: the loaders' whole path,
// through the reading loop the window and kowabi-decode share (without a length limit).
void BM_ReadAndDecode(benchmark::State& state) {
    const std::string& data = bench::SharedFormData(true);
    std::string out;
    out.reserve(FormDecoder::MaxOutput(data.size()));
    for (auto _ : state) {
        out.clear();
        MemorySource src(data);
        TextModeReader reader(src);
        DecodedPieces pieces;
        ReadDocument(reader, pieces, out);
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * data.size()));
}
BENCHMARK(BM_ReadAndDecode)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace kowabi
