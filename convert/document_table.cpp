#include "convert/document_table.h"

#include <algorithm>
#include <vector>

#include "convert/charset_detect.h"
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

bool Holds(const std::vector<std::size_t>& sorted, std::size_t at) {
    return std::binary_search(sorted.begin(), sorted.end(), at);
}

// The submissions of the text, each as its fields, converted when the row is whole: from the
// page given, or with none given from the row's own (its `_charset_` field, else its bytes).
class Rows {
  public:
    Rows(int codePage, const std::optional<KnownLines>& known)
        : codePage_(codePage), known_(known) {}

    // The line of the text at byte `at`.
    void Line(std::size_t at, std::string_view line) {
        if (known_) {
            for (;
                 nextEnd_ < known_->submissionEnds.size() && known_->submissionEnds[nextEnd_] <= at;
                 ++nextEnd_)
                ended_ = true;
            if (!fields_.empty() && Holds(known_->valueLines, at)) {
                fields_.back().second.append("\r\n").append(line);  // the rest of a value
                text_.append(line).append("\r\n");
                return;
            }
        }
        if (line.empty()) return;
        const std::size_t equals = line.find('=');
        const std::string_view name = line.substr(0, equals);
        const bool newRow = known_ ? ended_ : !fields_.empty() && fields_.front().first == name;
        ended_ = false;
        if (newRow) EndRow();
        const std::string_view value = equals == line.npos ? "" : line.substr(equals + 1);
        fields_.emplace_back(name, value);
        text_.append(line).append("\r\n");
    }

    std::vector<Submission> Take() {
        EndRow();
        return std::move(rows_);
    }

  private:
    void EndRow() {
        if (fields_.empty()) return;
        Submission& row = rows_.emplace_back();
        row.codePage = codePage_ != 0 ? codePage_ : DetectCodePage(text_);
        for (const auto& [name, value] : fields_)
            row.fields.push_back({Utf8Of(name, row.codePage), Utf8Of(value, row.codePage)});
        fields_.clear();
        text_.clear();
    }

    const int codePage_;
    const std::optional<KnownLines>& known_;
    std::vector<Submission> rows_;
    std::vector<std::pair<std::string, std::string>> fields_;  // of the row, as the text has them
    std::string text_;         // the row's lines, for finding its page
    std::size_t nextEnd_ = 0;  // of the known submission ends, the first not passed yet
    bool ended_ = false;       // a submission end passed since the last field
};

std::vector<Submission> SubmissionsOf(std::string_view text, int codePage,
                                      const std::optional<KnownLines>& known) {
    Rows rows(codePage, known);
    for (std::size_t at = 0; at < text.size();) {
        std::size_t end = text.find("\r\n", at);
        if (end == text.npos) end = text.size();
        rows.Line(at, text.substr(at, end - at));
        at = end + 2;
    }
    return rows.Take();
}

}  // namespace

std::string DocumentTableCsv(std::string_view text, int codePage, bool byteOrderMark,
                             const std::optional<KnownLines>& known) {
    TableColumns columns;
    std::vector<std::string> lines;  // the rows, each without its line end
    std::vector<std::size_t> widths;
    for (const Submission& row : SubmissionsOf(text, codePage, known)) {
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
