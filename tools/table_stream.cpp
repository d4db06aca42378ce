/*
 * Turns each submission into one record at the end of block_ and sends the block on once it has
 * grown to kBlockSize. JSON Lines blocks go to the output; CSV blocks go to the spool, which the
 * flush reads back, padding each row with commas. Column names and block_ live on across inputs,
 * so StartInput comes before each Decode and Flush after the last. The spool pass reuses block_ as
 * its output buffer and so needs it emptied first.
 */
#include "tools/table_stream.h"

#include <cerrno>
#include <cstring>
#include <nlohmann/json.hpp>

#include "convert/csv_text.h"
#include "convert/text_mode_reader.h"
#include "platform/files/safe_file_writer.h"
#include "res/document_limits.h"

namespace kowabi::tools {
namespace {

// A spooled row: its number of cells and its bytes, then the bytes.
struct SpoolHeader {
    // Leaves out the file column, because this is later subtracted from the number of column
    // names, which does not count that column either.
    std::uint64_t cells;
    std::uint64_t bytes;
};

}  // namespace

TableStream::TableStream(SafeFileWriter& out, TableForm form) : out_(out), form_(form) {
    // A block is sent on only after the row that brings it to kBlockSize; the extra quarter takes
    // that row's overhang without a reallocation.
    block_.reserve(kBlockSize + kBlockSize / 4);
    if (form_.kind == TableForm::Kind::kCsv) {
        spool_ = std::tmpfile();  // unnamed in the temporary folder, gone with the process
        spoolFailed_ = spool_ == nullptr;
        if (spoolFailed_) spoolError_ = errno;
    }
}

TableStream::~TableStream() {
    if (spool_ != nullptr) std::fclose(spool_);
}

bool TableStream::Decode(ByteSource& in) {
    TextModeReader reader(in, kReadBufferSize);
    SubmissionReader submissions([this](const Submission& s) { return Row(s); });
    bool ok = true;
    while (ok) {
        const auto piece = reader.NextPiece();
        if (!piece) break;
        ok = submissions.Feed(AsCString(*piece));
    }
    ok = submissions.Finish() && ok;
    replaced_ = submissions.Replaced();
    references_ = submissions.References();
    return ok;
}

bool TableStream::Row(const Submission& submission) {
    const bool ok = form_.kind == TableForm::Kind::kCsv ? CsvRow(submission) : JsonRow(submission);
    return ok && (block_.size() < kBlockSize || WriteBlock());
}

bool TableStream::CsvRow(const Submission& submission) {
    if (spoolFailed_) return false;
    const std::vector<std::string>& cells = columns_.Cells(submission);
    row_.clear();
    if (form_.fileColumn) {
        AppendCsvField(row_, inputName_);
        row_ += ',';
    }
    for (std::size_t i = 0; i < cells.size(); ++i) {
        if (i != 0) row_ += ',';
        AppendCsvField(row_, cells[i]);
    }
    const SpoolHeader header{cells.size(), row_.size()};
    block_.append(reinterpret_cast<const char*>(&header), sizeof header);
    block_ += row_;
    return true;
}

bool TableStream::JsonRow(const Submission& submission) {
    nlohmann::ordered_json fields = nlohmann::ordered_json::array();
    for (const SubmissionField& field : submission.fields) {
        // Pairs in an array, rather than members of an object, keep the fields' order and a name
        // that occurs twice.
        fields.push_back({field.name, field.value});
    }
    const nlohmann::ordered_json row = {{"file", inputName_},
                                        {"line", submission.line},
                                        {"charset", CharsetNameOfCodePage(submission.codePage)},
                                        {"fields", std::move(fields)}};
    // Names and values are UTF-8 already; only a file name may not be.
    block_ += row.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
    block_ += '\n';
    return true;
}

// Sends the block on: the rows of CSV to the spool, JSON Lines to the output.
bool TableStream::WriteBlock() {
    bool ok;
    if (form_.kind == TableForm::Kind::kCsv) {
        // An empty block passes, as fwrite then returns 0, the size asked for. After a failure the
        // spool, perhaps null, is not touched again, and the first errno is kept.
        ok = !spoolFailed_ && std::fwrite(block_.data(), 1, block_.size(), spool_) == block_.size();
        if (!ok && !spoolFailed_) spoolError_ = errno;
        spoolFailed_ = !ok;
    } else {
        ok = out_.Write(block_);
    }
    block_.clear();
    return ok;
}

std::string TableStream::SpoolProblem() const {
    if (!spoolFailed_) return {};
    return std::string("the rows could not wait in a temporary file: ") +
           std::strerror(spoolError_);
}

bool TableStream::Flush() {
    if (!WriteBlock()) return false;
    if (form_.kind == TableForm::Kind::kJsonLines) return true;
    return SpoolOut();
}

// The header, then every spooled row filled out to the width of the whole table.
bool TableStream::SpoolOut() {
    // The flush brings out a write error, such as a full disk, that stdio's buffer may still have
    // hidden.
    if (spoolFailed_ || std::fflush(spool_) != 0) return false;
    if (form_.byteOrderMark) block_ += kUtf8ByteOrderMark;
    const std::vector<std::string>& names = columns_.Names();
    if (names.empty()) return out_.Write(block_);  // no submission: no header either
    if (form_.fileColumn) block_ += "file,";
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (i != 0) block_ += ',';
        AppendCsvField(block_, names[i]);
    }
    block_ += kCsvRowEnd;
    std::rewind(spool_);
    for (SpoolHeader header; std::fread(&header, sizeof header, 1, spool_) == 1;) {
        const std::size_t at = block_.size();
        block_.resize(at + header.bytes);
        if (std::fread(block_.data() + at, 1, header.bytes, spool_) != header.bytes) return false;
        // A row of 2 cells in a table that ended with 5 columns gets 3 commas. This relies on new
        // names being added after the old ones and none removed; with fewer names than cells the
        // unsigned subtraction would wrap.
        block_.append(names.size() - header.cells, ',');
        block_ += kCsvRowEnd;
        if (block_.size() >= kBlockSize) {
            if (!out_.Write(block_)) return false;
            block_.clear();
        }
    }
    // The loop ends alike at the spool's end and on a failed read of a header; ferror tells them
    // apart.
    const bool ok = std::ferror(spool_) == 0 && out_.Write(block_);
    block_.clear();
    std::rewind(spool_);
    return ok;
}

}  // namespace kowabi::tools
