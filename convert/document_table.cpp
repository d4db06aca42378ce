#include "convert/document_table.h"

#include <vector>

#include "convert/csv_text.h"
#include "convert/submission_reader.h"
#include "convert/table_columns.h"
#include "convert/utf8_converter.h"

namespace kowabi {
namespace {

std::string Utf8Of(std::string_view bytes, int codePage) {
    Utf8Converter converter(codePage, /*references=*/true);
    std::string out;
    converter.Convert(bytes, out);
    converter.Finish(out);
    return out;
}

// The submissions of the text, each as its fields.
std::vector<Submission> SubmissionsOf(std::string_view text, int codePage,
                                      const std::optional<std::vector<std::size_t>>& ends) {
    std::vector<Submission> rows;
    std::size_t nextEnd = 0;  // of *ends, the first not passed yet
    bool ended = false;       // an end passed since the last field
    for (std::size_t at = 0; at < text.size();) {
        for (; ends && nextEnd < ends->size() && (*ends)[nextEnd] <= at; ++nextEnd) ended = true;
        std::size_t end = text.find("\r\n", at);
        if (end == text.npos) end = text.size();
        const std::string_view line = text.substr(at, end - at);
        at = end + 2;
        if (line.empty()) continue;
        const std::size_t equals = line.find('=');
        SubmissionField field{Utf8Of(line.substr(0, equals), codePage),
                              equals == line.npos ? "" : Utf8Of(line.substr(equals + 1), codePage)};
        const bool newRow =
            ends ? ended : !rows.empty() && rows.back().fields.front().name == field.name;
        ended = false;
        if (rows.empty() || newRow) {
            rows.emplace_back();
            rows.back().codePage = codePage;
        }
        rows.back().fields.push_back(std::move(field));
    }
    return rows;
}

}  // namespace

std::string DocumentTableCsv(std::string_view text, int codePage, bool byteOrderMark,
                             const std::optional<std::vector<std::size_t>>& submissionEnds) {
    TableColumns columns;
    std::vector<std::string> lines;  // the rows, each without its line end
    std::vector<std::size_t> widths;
    for (const Submission& row : SubmissionsOf(text, codePage, submissionEnds)) {
        const std::vector<std::string>& cells = columns.Cells(row);
        std::string& line = lines.emplace_back();
        for (std::size_t i = 0; i < cells.size(); ++i) {
            if (i != 0) line += ',';
            AppendCsvField(line, cells[i]);
        }
        widths.push_back(cells.size());
    }
    std::string csv(byteOrderMark ? kUtf8ByteOrderMark : "");
    const std::vector<std::string>& names = columns.Names();
    if (names.empty()) return csv;  // no field: no header either
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (i != 0) csv += ',';
        AppendCsvField(csv, names[i]);
    }
    csv += kCsvRowEnd;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        csv += lines[i];
        csv.append(names.size() - widths[i], ',');
        csv += kCsvRowEnd;
    }
    return csv;
}

}  // namespace kowabi
