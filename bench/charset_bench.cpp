// Charset detection of a window-sized document and conversion to UTF-8, on the decoded text of
// realistic form data in Shift-JIS, and the same text in UTF-8 and EUC-JP by iconv.
#include <benchmark/benchmark.h>
#include <iconv.h>

#include <string>
#include <string_view>

#include "bench/form_data_gen.h"
#include "convert/charset_detect.h"
#include "convert/decoded_pieces.h"
#include "convert/document_reader.h"
#include "convert/memory_source.h"
#include "convert/text_mode_reader.h"
#include "convert/utf8_converter.h"
#include "convert/utf8_copy.h"

namespace kowabi {
namespace {

constexpr std::size_t kWindowDocument = 28000;

// The decoded text of about `bytes` of generated form data.
std::string DecodedText(std::size_t bytes) {
    const std::string data = bench::GenerateFormData({.bytes = bytes});
    MemorySource src(data);
    TextModeReader reader(src, 1024);
    DecodedPieces pieces;
    std::string text;
    ReadDocument(reader, pieces, text);
    return text;
}

// Shift-JIS text in another charset; characters it cannot hold are dropped.
std::string Recode(const std::string& sjis, const char* to) {
    iconv_t cd = iconv_open((std::string(to) + "//IGNORE").c_str(), "CP932");
    std::string out(sjis.size() * 2, '\0');
    char* in = const_cast<char*>(sjis.data());
    size_t inLeft = sjis.size(), outLeft = out.size();
    char* o = out.data();
    iconv(cd, &in, &inLeft, &o, &outLeft);
    iconv_close(cd);
    out.resize(out.size() - outLeft);
    return out;
}

const std::string& ShiftJisText() {
    static const std::string text = DecodedText(std::size_t{8} << 20);
    return text;
}

const std::string& Text(int codePage) {
    static const std::string utf8 = Recode(ShiftJisText(), "UTF-8");
    static const std::string euc = Recode(ShiftJisText(), "EUC-JP-MS");
    return codePage == kCodePageUtf8 ? utf8 : codePage == kCodePageEucJp ? euc : ShiftJisText();
}

// A window-sized document: the first 28000 bytes of the text.
void BM_DetectWindowDocument(benchmark::State& state) {
    const int codePage = static_cast<int>(state.range(0));
    const std::string document = Text(codePage).substr(0, kWindowDocument);
    for (auto _ : state) {
        const int found = DetectCodePage(document);
        benchmark::DoNotOptimize(found);
        if (found != codePage) state.SkipWithError("detected the wrong code page");
    }
    state.SetBytesProcessed(state.iterations() * document.size());
}
BENCHMARK(BM_DetectWindowDocument)
    ->Arg(kCodePageShiftJis)
    ->Arg(kCodePageUtf8)
    ->Arg(kCodePageEucJp)
    ->Unit(benchmark::kMicrosecond);

// Converts text whole, once an iteration.
void ConvertEachIteration(benchmark::State& state, int codePage, std::string_view text,
                          bool references) {
    std::string out(Utf8Converter::MaxOutput(text.size()), '\0');
    for (auto _ : state) {
        Utf8Converter converter(codePage, references);
        benchmark::DoNotOptimize(converter.Finish(converter.Convert(text, out.data())));
    }
    state.SetBytesProcessed(state.iterations() * text.size());
}

void BM_ConvertToUtf8(benchmark::State& state) {
    const int codePage = static_cast<int>(state.range(0));
    ConvertEachIteration(state, codePage, Text(codePage), false);
}
BENCHMARK(BM_ConvertToUtf8)
    ->Arg(kCodePageShiftJis)
    ->Arg(kCodePageUtf8)
    ->Arg(kCodePageEucJp)
    ->Unit(benchmark::kMillisecond);

// The same on the text of one part of kowabi-decode's (about 64 KiB of form data), which stays in
// the cache as a worker converts it, with character references written as characters as
// --to-utf8 does.
void BM_ConvertPartToUtf8(benchmark::State& state) {
    const int codePage = static_cast<int>(state.range(0));
    const std::string text = Text(codePage).substr(0, std::size_t{28} << 10);
    ConvertEachIteration(state, codePage, text, true);
}
BENCHMARK(BM_ConvertPartToUtf8)
    ->Arg(kCodePageShiftJis)
    ->Arg(kCodePageUtf8)
    ->Arg(kCodePageEucJp)
    ->Unit(benchmark::kMicrosecond);

// The UTF-8 check and copy alone, on each kernel, over the whole UTF-8 text (valid throughout).
void BM_CopyValidUtf8(benchmark::State& state) {
    const auto kernel = static_cast<VectorKernel>(state.range(0));
    if (!VectorKernelSupported(kernel)) {
        state.SkipWithError("this processor cannot run that kernel");
        return;
    }
    const std::string& text = Text(kCodePageUtf8);
    std::string out(text.size(), '\0');
    for (auto _ : state) {
        const std::size_t n = CopyValidUtf8(reinterpret_cast<const unsigned char*>(text.data()),
                                            text.size(), out.data(), kernel);
        if (n != text.size()) state.SkipWithError("the text is not valid throughout");
        benchmark::DoNotOptimize(out.data());
    }
    state.SetBytesProcessed(state.iterations() * text.size());
}
BENCHMARK(BM_CopyValidUtf8)
    ->ArgName("kernel")
    ->DenseRange(static_cast<int>(VectorKernel::kScalar), static_cast<int>(VectorKernel::kAvx512))
    ->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace kowabi
