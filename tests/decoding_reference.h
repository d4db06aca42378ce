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
