// kowabi-decode: the decoding load of the window as a command, for batches and scripts.
#include <cstdio>
#include <cstring>
#include <string>

#include "platform/file_byte_source.h"
#include "platform/safe_file_writer.h"
#include "tools/decode_options.h"
#include "tools/document_stream.h"

namespace {

using kowabi::SafeFileWriter;
using kowabi::tools::DecodeOptions;

void Report(const std::string& name, const std::string& problem) {
    std::fprintf(stderr, "kowabi-decode: %s: %s\n", name.c_str(), problem.c_str());
}

std::string InputName(const std::string& path) {
    return path == "-" ? "standard input" : path;
}

std::string OutputName(const std::string& path) {
    return path == "-" ? "standard output" : path;
}

// Prints a text of its own to standard output; a failed write is an error there too.
int Print(const char* text) {
    if (std::fputs(text, stdout) < 0 || std::fflush(stdout) != 0) {
        Report("standard output", std::strerror(errno));
        return 1;
    }
    return 0;
}

// 0 when every input was decoded, 1 when one could not be read or the output failed.
int DecodeAll(const DecodeOptions& options) {
    SafeFileWriter out;
    if (!out.Open(options.output)) {
        Report(OutputName(options.output), out.Error());
        return 1;
    }
    kowabi::tools::DocumentStream document(out);
    int status = 0;
    bool written = true;
    for (const std::string& path : options.inputs) {
        kowabi::FileByteSource in;
        if (!(path == "-" ? in.OpenStandardInput() : in.Open(path))) {
            Report(InputName(path), std::strerror(in.Error()));
            status = 1;
            continue;
        }
        if (out.IsInPlaceTarget(in.Descriptor())) {
            Report(InputName(path), "input file is output file");
            status = 1;
            continue;
        }
        written = document.Decode(in);
        if (in.Error() != 0) {
            Report(InputName(path), std::strerror(in.Error()));
            status = 1;
        }
        if (!written) break;
    }
    if (written && document.Flush() && out.Commit()) return status;
    Report(OutputName(options.output), out.Error());
    out.Abort();
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    const DecodeOptions options = kowabi::tools::ParseDecodeOptions(argc, argv);
    switch (options.action) {
        case DecodeOptions::Action::kUsageError:
            std::fprintf(stderr,
                         "kowabi-decode: %s\nTry 'kowabi-decode --help' for more information.\n",
                         options.error.c_str());
            return 2;
        case DecodeOptions::Action::kHelp:
            return Print(kowabi::tools::DecodeUsage());
        case DecodeOptions::Action::kVersion:
            return Print("kowabi-decode " KOWABI_VERSION "\n");
        case DecodeOptions::Action::kDecode:
            break;
    }
    return DecodeAll(options);
}
