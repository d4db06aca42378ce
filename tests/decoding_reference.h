// What the decoding tests compare with: the window's piece-by-piece reading of form data, and
// the inputs they all run on.
#pragma once

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "convert/decoded_pieces.h"
#include "convert/document_reader.h"
#include "convert/form_decoder.h"
#include "convert/memory_source.h"
#include "convert/text_mode_reader.h"

namespace kowabi::testing {

// The document text of form data of any length, decoded piece by piece as the window reads.
inline std::string PieceText(std::string_view raw,
                             FormDecoder::Kernel kernel = FormDecoder::Best()) {
    MemorySource src(raw);
    TextModeReader reader(src);
    DecodedPieces pieces(kernel);
    std::string text;
    ReadDocument(reader, pieces, text);
    return text;
}

// Form data to cut at every offset: inside an escape, a two-byte character, a reference, a CR LF
// or a CR CR LF, just before and after a NUL and a Ctrl-Z, and with no line end at all.
inline std::vector<std::string> CutProneForms() {
    using namespace std::string_literals;
    return {
        "a=%82%A0%93%FA&b=%E3%81%82\nc=%26%2312354%3B%26%23134071%3B\nd=%8F%B0%A1+x\n",
        "a=1\0b=%82%A0\nc=%82\n\0d\ne=%A4%A2\n"s,
        "a=%82\r\nb=1\r\r\nc=\r\r\r\n\rd=2\n\r\ne\n",
        "a=%82%A0\nb=%82\x1A%A0\nc=3\n",
        "a=1\n\x1A",
        "a=%41%4\n%\n%%0\n%00\n",
        "\n\n\n",
        "no line end at all %82%A0",
    };
}

// Every file of the examples and of the fuzz corpus, each with its bytes.
inline std::vector<std::pair<std::filesystem::path, std::string>> FixtureInputs(
    const std::filesystem::path& sourceRoot) {
    namespace fs = std::filesystem;
    std::vector<fs::path> files;
    for (const fs::path& folder : {sourceRoot / "examples", sourceRoot / "fuzz" / "corpus"}) {
        for (const auto& entry : fs::recursive_directory_iterator(folder)) {
            if (entry.is_regular_file()) files.push_back(entry.path());
        }
    }
    std::vector<std::pair<fs::path, std::string>> inputs;
    for (const fs::path& file : files) {
        std::ifstream in(file, std::ios::binary);
        inputs.emplace_back(file, std::string{std::istreambuf_iterator<char>(in), {}});
    }
    return inputs;
}

}  // namespace kowabi::testing
