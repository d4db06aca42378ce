// The table form of form data beside plain decoding (decode_bench.cpp's BM_ReadAndDecode): each
// submission read, decoded, converted from its own charset and made a CSV row.
#include <benchmark/benchmark.h>

#include <string>

#include "bench/form_data_gen.h"
#include "convert/csv_text.h"
#include "convert/memory_source.h"
#include "convert/submission_reader.h"
#include "convert/table_columns.h"
#include "convert/text_mode_reader.h"

namespace kowabi {
namespace {

void BM_ReadAsCsvRows(benchmark::State& state) {
    const std::string& data = bench::SharedFormData(true);
    std::string out;
    for (auto _ : state) {
        TableColumns columns;
        SubmissionReader reader([&](const Submission& s) {
            const std::vector<std::string>& cells = columns.Cells(s);
            for (const std::string& cell : cells) {
                AppendCsvField(out, cell);
                out += ',';
            }
            out += kCsvRowEnd;
            if (out.size() > (1u << 20)) out.clear();  // as a stream writes its blocks
            return true;
        });
        MemorySource src(data);
        TextModeReader pieces(src);
        while (auto piece = pieces.NextPiece()) reader.Feed(AsCString(*piece));
        reader.Finish();
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * data.size()));
}
BENCHMARK(BM_ReadAsCsvRows)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace kowabi
