/*
 * Turns the command line into a DecodeOptions with glibc's getopt_long. ParseDecodeOptions returns
 * at the first option it cannot accept and checks the options that depend on each other after the
 * loop. Every refusal goes through UsageError, which starts from fresh options, so a caller has to
 * look at action before the other fields. The parser works on getopt's global variables and may
 * reorder argv, so two calls must not overlap.
 */
#include "tools/decode_options.h"

#include <getopt.h>

#include <utility>

namespace kowabi::tools {
namespace {

// Starts at 256, above any single byte, so that neither a short option's letter nor a refused byte
// in optopt can equal one of these.
enum LongOnly {
    kHelpOption = 256,
    kVersionOption,
    kToUtf8Option,
    kFromOption,
    kKeepOption,
    kCsvOption,
    kJsonLinesOption,
    kBomOption
};

// A null flag makes getopt_long return the last member, so --output arrives as 'o' just like -o.
// It also takes any unambiguous start of a name ("--js" for --jsonl), which a new name can make
// ambiguous.
const option kLongOptions[] = {
    {"output", required_argument, nullptr, 'o'},
    {"help", no_argument, nullptr, kHelpOption},
    {"version", no_argument, nullptr, kVersionOption},
    {"to-utf8", no_argument, nullptr, kToUtf8Option},
    {"from", required_argument, nullptr, kFromOption},
    {"keep-references", no_argument, nullptr, kKeepOption},
    {"csv", no_argument, nullptr, kCsvOption},
    {"jsonl", no_argument, nullptr, kJsonLinesOption},
    {"bom", no_argument, nullptr, kBomOption},
    {nullptr, 0, nullptr, 0},
};

DecodeOptions UsageError(std::string error) {
    DecodeOptions options;
    options.action = DecodeOptions::Action::kUsageError;
    options.error = std::move(error);
    return options;
}

// The argument a refused short option stands in: getopt says only the byte, and optind need not
// have moved past its group ("-ax").
std::string GroupOf(int argc, char** argv, int letter) {
    // For a two-byte character typed after a dash, getopt refuses the first byte alone; the search
    // returns the dash with both bytes, so the message does not show half a character. What
    // follows "--" is files and is not searched.
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--") break;
        if (a.size() > 1 && a[0] == '-' && a[1] != '-' && a.find(char(letter), 1) != a.npos) {
            return a;
        }
    }
    return std::string("-") + char(letter);
}

// The option getopt refused, named as the user typed it: a long one whole ("--help=x"), a short
// one by its letter, or by its whole group when the letter is no printable ASCII.
std::string WrongOption(const std::string& arg, int optopt, int argc, char** argv) {
    // getopt_long leaves the option's own value in optopt when a name that takes no value is given
    // one. A new option of that kind has to be added here, or its number of 256 or more falls
    // through to GroupOf.
    if (optopt == kHelpOption || optopt == kVersionOption || optopt == kToUtf8Option ||
        optopt == kKeepOption || optopt == kCsvOption || optopt == kJsonLinesOption ||
        optopt == kBomOption) {
        return "option '" + arg + "' takes no value";
    }
    if (optopt == 0) return "unknown option '" + arg + "'";
    // Where char is signed, a byte from 0x80 up arrives negative and fails the first test; the
    // cast in GroupOf turns it back into the byte.
    if (optopt > ' ' && optopt < 0x7F)
        return "unknown option '-" + std::string(1, char(optopt)) + "'";
    return "unknown option in '" + GroupOf(argc, argv, optopt) + "'";
}

// The code pages --from takes, as the user writes them; 0 for anything else.
int CodePageArgument(const std::string& value) {
    // Compared as text, so "0932" and "932x" are refused, where a number parser could take both as
    // 932.
    for (int codePage : {932, 65001, 20932}) {
        if (value == std::to_string(codePage)) return codePage;
    }
    return 0;
}

// What is wrong with the table options beside the others, or null.
const char* TableProblem(const DecodeOptions& options) {
    if (options.action != DecodeOptions::Action::kDecode) return nullptr;
    if (options.byteOrderMark && options.table != DecodeOptions::Table::kCsv)
        return "option '--bom' needs '--csv'";
    if (options.table != DecodeOptions::Table::kNone && options.toUtf8)
        return "a table is UTF-8 already: '--to-utf8' goes without '--csv' and '--jsonl'";
    return nullptr;
}

}  // namespace

DecodeOptions ParseDecodeOptions(int argc, char** argv) {
    DecodeOptions options;
    // Kept apart from output, whose default "-" is also what an explicit "-o -" gives.
    bool haveOutput = false;
    opterr = 0;  // the messages are ours, with the program's name rather than its path
    optind = 0;  // glibc: start afresh
    // ':' first: a missing argument is told apart from an unknown option.
    for (int c; (c = getopt_long(argc, argv, ":o:", kLongOptions, nullptr)) != -1;) {
        // The element getopt passed last: the option itself where a long one is refused or its
        // value is missing. Within a short group optind may not have moved yet, so WrongOption
        // goes by optopt there.
        const std::string arg = argv[optind - 1];
        switch (c) {
            case 'o':
                if (haveOutput) return UsageError("only one output file may be given");
                haveOutput = true;
                options.output = optarg;
                break;
            case kHelpOption:
                options.action = DecodeOptions::Action::kHelp;
                break;
            case kVersionOption:
                // Help wins over version in either order. The loop goes on after both, so a wrong
                // option behind them is still a usage error.
                if (options.action != DecodeOptions::Action::kHelp)
                    options.action = DecodeOptions::Action::kVersion;
                break;
            case kToUtf8Option:
                options.toUtf8 = true;
                break;
            case kKeepOption:
                options.keepReferences = true;
                break;
            case kCsvOption:
            case kJsonLinesOption:
                if (options.table != DecodeOptions::Table::kNone)
                    return UsageError("only one of '--csv' and '--jsonl' may be given");
                options.table =
                    c == kCsvOption ? DecodeOptions::Table::kCsv : DecodeOptions::Table::kJsonLines;
                break;
            case kBomOption:
                options.byteOrderMark = true;
                break;
            case kFromOption:
                options.fromCodePage = CodePageArgument(optarg);
                // 0 in fromCodePage means detection, so an unknown page has to end here or it
                // would pass as a request to detect.
                if (options.fromCodePage == 0) {
                    return UsageError("unknown code page '" + std::string(optarg) +
                                      "' (932, 65001 or 20932)");
                }
                break;
            case ':':
                return UsageError("option '" + arg + "' needs " +
                                  (optopt == kFromOption ? "a code page" : "a file name"));
            default:
                return UsageError(WrongOption(arg, optopt, argc, argv));
        }
    }
    // Only now is it known whether --to-utf8 came at all: "--from 932 --to-utf8" is as good as the
    // other order.
    if (options.fromCodePage != 0 && !options.toUtf8 &&
        options.action == DecodeOptions::Action::kDecode) {
        return UsageError("option '--from' needs '--to-utf8'");
    }
    if (options.keepReferences && !options.toUtf8 &&
        options.action == DecodeOptions::Action::kDecode) {
        return UsageError("option '--keep-references' needs '--to-utf8'");
    }
    if (const char* problem = TableProblem(options)) return UsageError(problem);
    // getopt_long has moved the files behind the options and optind past a "--", so the files are
    // left here in the order given. With POSIXLY_CORRECT set it stops at the first file instead,
    // and later options count as files.
    for (int i = optind; i < argc; ++i) options.inputs.push_back(argv[i]);
    if (options.inputs.empty()) options.inputs.push_back("-");
    return options;
}

// A literal, so the pointer stays valid for the whole run. The option names and code pages are
// written out apart from kLongOptions and CodePageArgument and have to be changed together with
// them.
const char* DecodeUsage() {
    return "Usage: kowabi-decode [-o FILE] [--to-utf8 [--from CODEPAGE] [--keep-references]]\n"
           "                     [FILE...]\n"
           "       kowabi-decode [-o FILE] (--csv [--bom] | --jsonl) [FILE...]\n"
           "Decode URL-encoded form data to one field a line, as the Kowabi window shows it,\n"
           "for each FILE in turn. With no FILE, or where FILE is -, read standard input.\n"
           "\n"
           "  -o, --output=FILE  write the text to FILE, which is replaced only once every\n"
           "                     input was read whole and all of the text is written, and\n"
           "                     is never one of the inputs (default: standard output)\n"
           "      --to-utf8      convert each file's text to UTF-8 from the code page its\n"
           "                     _charset_ field names, or else the one its first 64 KiB\n"
           "                     of text are found in (Shift-JIS, UTF-8 or EUC-JP); bytes\n"
           "                     that do not convert are written as U+FFFD and counted,\n"
           "                     with the file's name, on standard error; the decimal\n"
           "                     character references a browser writes for characters a\n"
           "                     Shift-JIS or EUC-JP page cannot hold (&#134071;) become\n"
           "                     those characters, also counted there\n"
           "      --from=CODEPAGE\n"
           "                     with --to-utf8, convert from CODEPAGE instead: 932\n"
           "                     (Shift-JIS), 65001 (UTF-8) or 20932 (EUC-JP)\n"
           "      --keep-references\n"
           "                     with --to-utf8, leave character references as they are\n"
           "      --csv          write all inputs as one table in CSV (RFC 4180, UTF-8):\n"
           "                     each line of form data (a submission) a row, each field\n"
           "                     name a column in the order names first appear, a name\n"
           "                     repeated in a submission one cell of its values a line\n"
           "                     each; every submission converted from its own charset,\n"
           "                     as --to-utf8 converts a file; with several inputs, a\n"
           "                     first column \"file\" names the input of each row\n"
           "      --bom          with --csv, write the UTF-8 byte order mark first\n"
           "      --jsonl        write each submission as a line of JSON:\n"
           "                     {\"file\": ..., \"line\": N, \"charset\": ...,\n"
           "                     \"fields\": [[name, value], ...]}\n"
           "      --help         show this help and exit\n"
           "      --version      show the version and exit\n"
           "\n"
           "Exit status: 0 when every file was decoded, 1 when a file could not be read or\n"
           "the output could not be written, 2 for a wrong command line. Bytes written as\n"
           "U+FFFD leave it as it is.\n";
}

}  // namespace kowabi::tools
