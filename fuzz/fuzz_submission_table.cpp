// The table form of submissions: for any form data, fed to the submission reader in parts of any
// size (the cuts taken from the input itself), the submissions are those of the data fed whole,
// their names and values valid UTF-8; and the window's table of any document text, in each code
// page, is RFC 4180 CSV whose every row has the header's number of cells.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "convert/document_table.h"
#include "convert/submission_reader.h"
#include "fuzz/fuzz_check.h"
#include "fuzz/fuzz_input.h"

namespace {

using kowabi::fuzz::ValidUtf8;

using kowabi::Submission;
using kowabi::SubmissionReader;

// Each submission as one string: its line, code page and fields, NUL-separated.
std::vector<std::string> Read(std::string_view text, std::string_view cuts) {
    std::vector<std::string> out;
    SubmissionReader reader([&out](const Submission& s) {
        std::string flat = std::to_string(s.line) + ':' + std::to_string(s.codePage);
        for (const auto& field : s.fields) {
            KOWABI_FUZZ_CHECK(ValidUtf8(field.name) && ValidUtf8(field.value));
            flat.append(1, '\0').append(field.name).append(1, '\0').append(field.value);
        }
        out.push_back(std::move(flat));
        return true;
    });
    size_t at = 0;
    for (size_t k = 0; at < text.size(); ++k) {
        const size_t n =
            cuts.empty() ? text.size() : 1 + static_cast<unsigned char>(cuts[k % cuts.size()]) % 23;
        reader.Feed(text.substr(at, n));
        at += n;
    }
    reader.Finish();
    return out;
}

// The number of cells of each CSV row (RFC 4180: CR LF ends a row outside quotes, a quote
// inside quotes is doubled), or an empty list when the text is no such CSV.
std::vector<size_t> RowWidths(std::string_view csv) {
    std::vector<size_t> widths;
    size_t cells = 1;
    bool quoted = false;
    for (size_t i = 0; i < csv.size(); ++i) {
        const char c = csv[i];
        if (quoted) {
            if (c != '"') continue;
            if (i + 1 < csv.size() && csv[i + 1] == '"') {
                ++i;
            } else {
                quoted = false;
            }
        } else if (c == '"') {
            quoted = true;
        } else if (c == ',') {
            ++cells;
        } else if (c == '\r' && i + 1 < csv.size() && csv[i + 1] == '\n') {
            widths.push_back(cells);
            cells = 1;
            ++i;
        }
    }
    if (quoted || csv.size() < 2 || csv.substr(csv.size() - 2) != "\r\n") return {};
    return widths;
}

}  // namespace

// The first byte says how many of the next bytes give the cuts; the rest is the text.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const auto [cuts, text] = kowabi::fuzz::SplitCuts(data, size);
    KOWABI_FUZZ_CHECK(Read(text, cuts) == Read(text, {}));

    for (const int codePage : {932, 65001, 20932}) {
        const std::string csv = kowabi::DocumentTableCsv(text, codePage, false);
        KOWABI_FUZZ_CHECK(ValidUtf8(csv));
        if (csv.empty()) continue;
        const std::vector<size_t> widths = RowWidths(csv);
        KOWABI_FUZZ_CHECK(!widths.empty());
        for (size_t w : widths) KOWABI_FUZZ_CHECK(w == widths.front());
    }
    return 0;
}
