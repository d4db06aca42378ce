// The command line of kowabi-decode.
#pragma once

#include <string>
#include <vector>

namespace kowabi::tools {

struct DecodeOptions {
    enum class Action { kDecode, kHelp, kVersion, kUsageError };
    enum class Table { kNone, kCsv, kJsonLines };
    Action action = Action::kDecode;
    std::string output = "-";         // "-" is standard output
    bool toUtf8 = false;              // convert each document to UTF-8
    int fromCodePage = 0;             // 932, 65001 or 20932; 0: detected for each document
    bool keepReferences = false;      // character references stay the text they are
    Table table = Table::kNone;       // the inputs as one table: a submission a row
    bool byteOrderMark = false;       // CSV: the UTF-8 byte order mark first
    std::vector<std::string> inputs;  // in order; "-" is standard input
    std::string error;                // what is wrong with a kUsageError command line
};

// Reads "[-o FILE] [--to-utf8 [--from CODEPAGE] [--keep-references] | --csv [--bom] |
// --jsonl] [FILE...]", "--help" and "--version";
// options may stand among the files, and "--" ends them. No FILE means standard input.
DecodeOptions ParseDecodeOptions(int argc, char** argv);

// The text of --help.
const char* DecodeUsage();

}  // namespace kowabi::tools
