#include <benchmark/benchmark.h>

#include <string>

#include "bench/form_data_gen.h"
#include "convert/memory_source.h"
#include "convert/text_mode_reader.h"

namespace kowabi {
namespace {

// Pieces of a file with CR LF line ends (state.range(0) == 1) or LF ones, NUL cut included.
void BM_TextModeReader(benchmark::State& state) {
    const std::string& data = bench::SharedFormData(state.range(0) == 1);
    for (auto _ : state) {
        MemorySource src(data);
        TextModeReader reader(src);
        size_t text = 0;
        while (auto piece = reader.NextPiece()) text += AsCString(*piece).size();
        benchmark::DoNotOptimize(text);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * data.size()));
}
BENCHMARK(BM_TextModeReader)->ArgName("crlf")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace kowabi
