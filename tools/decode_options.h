// The command line of kowabi-decode.
#pragma once

#include <string>
#include <vector>

namespace kowabi::tools {

struct DecodeOptions {
    enum class Action { kDecode, kHelp, kVersion, kUsageError };
    Action action = Action::kDecode;
    std::string output = "-";         // "-" is standard output
    std::vector<std::string> inputs;  // in order; "-" is standard input
    std::string error;                // what is wrong with a kUsageError command line
};

// Reads "[-o FILE] [FILE...]", "--help" and "--version"; options may stand among the files,
// and "--" ends them. No FILE means standard input.
DecodeOptions ParseDecodeOptions(int argc, char** argv);

// The text of --help.
const char* DecodeUsage();

}  // namespace kowabi::tools
