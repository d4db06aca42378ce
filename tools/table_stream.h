// The table of a run of inputs (a submission a row, a field name a column), written to one
// output as CSV or as JSON Lines.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

#include "convert/byte_source.h"
#include "convert/submission_reader.h"
#include "convert/table_columns.h"

namespace kowabi {
class SafeFileWriter;
}

namespace kowabi::tools {

struct TableForm {
    enum class Kind { kCsv, kJsonLines };
    Kind kind = Kind::kCsv;
    bool byteOrderMark = false;  // CSV only: the UTF-8 byte order mark first
    bool fileColumn = false;     // CSV only: a first column "file" with each input's name
};

// CSV needs its header, every column, before the first row, and a column is known only once a
// submission has it. So rows go to a spool file, each with its number of cells, and Flush
// writes the header and then the rows, each filled out to the whole width. That reads every
// input once, pipes too, with memory that of the longest submission and the column names.
// JSON Lines has no header and goes straight out.
class TableStream {
  public:
    static constexpr std::size_t kBlockSize = std::size_t{1} << 20;

    TableStream(SafeFileWriter& out, TableForm form);
    ~TableStream();

    // The name the rows of the next input carry.
    void StartInput(const std::string& name) { inputName_ = name; }
    // Appends the rows of one input. False when writing failed (the spool or the output); a
    // read error of the input ends it as the end of the input would, and is the caller's.
    bool Decode(ByteSource& in);
    // Writes what is still held; false when the output (or the spool) failed.
    bool Flush();

    // Why the spool failed, or "" when it did not.
    std::string SpoolProblem() const;
    // Of the last input.
    std::uint64_t Replaced() const { return replaced_; }
    std::uint64_t References() const { return references_; }

  private:
    bool Row(const Submission& submission);
    bool CsvRow(const Submission& submission);
    bool JsonRow(const Submission& submission);
    bool WriteBlock();
    bool SpoolOut();

    SafeFileWriter& out_;
    TableForm form_;
    TableColumns columns_;
    std::string inputName_;
    std::string block_;
    std::string row_;
    std::FILE* spool_ = nullptr;
    bool spoolFailed_ = false;
    int spoolError_ = 0;
    std::uint64_t replaced_ = 0;
    std::uint64_t references_ = 0;
};

}  // namespace kowabi::tools
