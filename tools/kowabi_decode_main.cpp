// kowabi-decode: the decoding load of the window as a command, for batches and scripts.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <new>
#include <string>

#include "platform/files/file_byte_source.h"
#include "platform/files/safe_file_writer.h"
#include "tools/decode_options.h"
#include "tools/document_stream.h"
#include "tools/read_ahead_source.h"
#include "tools/table_stream.h"
#include "tools/utf8_document_stream.h"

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

bool IsRegularFile(const std::string& path) {
    struct stat st {};
    return path != "-" && stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// What a failed write left of the output file, after the error itself.
std::string OutcomeNote(const kowabi::WriteResult& result) {
    switch (result.outcome) {
        case kowabi::WriteOutcome::kTargetMayBeDamaged:
            return result.recoveryPath.empty()
                       ? "; the file may be damaged"
                       : "; the file may be damaged; its old text is in " + result.recoveryPath;
        case kowabi::WriteOutcome::kTargetKept:
            return "; left as it was";
        case kowabi::WriteOutcome::kWritten:
            break;
    }
    return "";
}

// Why the output could not be opened: a write in place needs a copy of the old text first, and
// finds the copy an earlier write left.
std::string OpenProblem(const kowabi::WriteResult& result) {
    if (result.noCopy) {
        return "no copy of its old text could be made (" + result.ErrorText() +
               "), so it is not written in place; left as it was";
    }
    if (!result.recoveryPath.empty()) {
        return "an earlier write into it was cut short; its old text is in " + result.recoveryPath +
               " (remove that file once it is dealt with); left as it was";
    }
    return result.ErrorText();
}

// Prints a text of its own to standard output; a failed write is an error there too.
int Print(const char* text) {
    if (std::fputs(text, stdout) < 0 || std::fflush(stdout) != 0) {
        Report("standard output", std::strerror(errno));
        return 1;
    }
    return 0;
}

// The file behind a path ("-": standard input or output), links followed; false when none.
bool Identify(const std::string& path, int standardFd, struct stat& st) {
    return (path == "-" ? fstat(standardFd, &st) : stat(path.c_str(), &st)) == 0;
}

// The input that is the output file itself, by device and inode, so also through links or
// another name: reading it while writing it would read back the output. Empty when none.
std::string InputThatIsOutput(const DecodeOptions& options) {
    struct stat out {};
    if (!Identify(options.output, STDOUT_FILENO, out) || !S_ISREG(out.st_mode)) return {};
    for (const std::string& path : options.inputs) {
        struct stat in {};
        if (Identify(path, STDIN_FILENO, in) && in.st_dev == out.st_dev &&
            in.st_ino == out.st_ino) {
            return path;
        }
    }
    return {};
}

// Standard streams the caller closed. Their numbers are given to /dev/null, so that no file
// opened later takes one, and using them stays the error it would have been.
struct ClosedStreams {
    bool input = false;
    bool output = false;
};

bool ReserveIfClosed(int fd) {
    if (fcntl(fd, F_GETFD) != -1) return false;
    const int null = open("/dev/null", O_RDWR | O_CLOEXEC);  // the lowest free number: fd
    if (null >= 0 && null != fd) {
        dup2(null, fd);
        close(null);
    }
    return true;
}

ClosedStreams ReserveClosedStreams() {
    ClosedStreams closed;
    closed.input = ReserveIfClosed(STDIN_FILENO);
    closed.output = ReserveIfClosed(STDOUT_FILENO);
    (void)ReserveIfClosed(STDERR_FILENO);
    return closed;
}

ClosedStreams g_closed;

void ReportReplaced(const std::string&, const kowabi::tools::DocumentStream&) {}

std::string SpoolProblem(const kowabi::tools::DocumentStream&) {
    return {};
}
std::string SpoolProblem(const kowabi::tools::Utf8DocumentStream&) {
    return {};
}
std::string SpoolProblem(const kowabi::tools::TableStream& table) {
    return table.SpoolProblem();
}

void StartInput(const std::string&, const kowabi::tools::DocumentStream&) {}
void StartInput(const std::string&, const kowabi::tools::Utf8DocumentStream&) {}
void StartInput(const std::string& path, kowabi::tools::TableStream& table) {
    table.StartInput(path);
}

void ReportReplaced(const std::string& path, const kowabi::tools::TableStream& table) {
    if (const std::uint64_t n = table.References()) {
        Report(InputName(path),
               std::to_string(n) + (n == 1 ? " character reference became its character"
                                           : " character references became their characters"));
    }
    if (const std::uint64_t n = table.Replaced()) {
        Report(InputName(path), std::to_string(n) + (n == 1 ? " byte" : " bytes") +
                                    " did not convert to UTF-8 and became U+FFFD");
    }
}

// Bytes of a document that did not convert to UTF-8 are counted on standard error.
void ReportReplaced(const std::string& path, const kowabi::tools::Utf8DocumentStream& document) {
    if (const std::uint64_t n = document.References()) {
        Report(InputName(path),
               std::to_string(n) + (n == 1 ? " character reference became its character"
                                           : " character references became their characters"));
    }
    if (document.Replaced() == 0) return;
    Report(InputName(path), std::to_string(document.Replaced()) +
                                (document.Replaced() == 1 ? " byte" : " bytes") + " of code page " +
                                std::to_string(document.CodePage()) +
                                " did not convert to UTF-8 and became U+FFFD");
}

// A stream that reads a regular file in parts side by side does so; any other reads on while the
// text is decoded.
template <typename Stream>
bool DecodeFile(kowabi::FileByteSource& in, Stream& document) {
    if constexpr (requires { document.DecodeFile(in); }) {
        return document.DecodeFile(in);
    } else {
        kowabi::tools::ReadAheadSource ahead(in);
        return document.Decode(ahead);
    }
}

// Decodes one input onto the document; false when it could not be read whole (reported).
template <typename Stream>
bool DecodeOne(const std::string& path, Stream& document, bool& written) {
    if (path == "-" && g_closed.input) {
        Report(InputName(path), std::strerror(EBADF));
        return false;
    }
    kowabi::FileByteSource in;
    // A batch tool reads pipes and devices as well as files, as cat does.
    const bool opened =
        path == "-" ? in.OpenStandardInput() : in.Open(path, kowabi::FileByteSource::Kinds::kAny);
    if (!opened) {
        Report(InputName(path), std::strerror(in.Error()));
        return false;
    }
    StartInput(path, document);
    written = DecodeFile(in, document);
    ReportReplaced(path, document);
    if (in.Error() == 0) return true;
    Report(InputName(path), std::strerror(in.Error()));
    return false;
}

template <typename Stream>
int DecodeInputs(const DecodeOptions& options, SafeFileWriter& out, Stream& document);

// 0 when every input was decoded, 1 when one could not be read or the output failed. A file
// named by -o is replaced only when every input was read whole; standard output streams.
int DecodeAll(const DecodeOptions& options) {
    if (const std::string same = InputThatIsOutput(options); !same.empty()) {
        Report(InputName(same), "input file is output file");
        return 1;
    }
    if (options.output == "-" && g_closed.output) {
        Report(OutputName(options.output), std::strerror(EBADF));
        return 1;
    }
    kowabi::WriteOptions writeOptions;
    writeOptions.allowInPlace = true;  // the user named the file; its links and owner stay
    writeOptions.allowStreams = true;  // -o /dev/stdout, a pipe: the output as a stream
    SafeFileWriter out(writeOptions);
    if (!out.Open(options.output)) {
        Report(OutputName(options.output), OpenProblem(out.Result()));
        return 1;
    }
    if (options.table != DecodeOptions::Table::kNone) {
        kowabi::tools::TableForm form;
        form.kind = options.table == DecodeOptions::Table::kCsv
                        ? kowabi::tools::TableForm::Kind::kCsv
                        : kowabi::tools::TableForm::Kind::kJsonLines;
        form.byteOrderMark = options.byteOrderMark;
        form.fileColumn = options.inputs.size() > 1;
        kowabi::tools::TableStream table(out, form);
        return DecodeInputs(options, out, table);
    }
    if (options.toUtf8) {
        kowabi::tools::Utf8DocumentStream document(out, options.fromCodePage,
                                                   !options.keepReferences);
        return DecodeInputs(options, out, document);
    }
    kowabi::tools::DocumentStream document(out);
    return DecodeInputs(options, out, document);
}

// Decodes every input onto the document, then commits the output when all went well.
template <typename Stream>
int DecodeInputs(const DecodeOptions& options, SafeFileWriter& out, Stream& document) {
    bool inputsWhole = true;
    bool written = true;
    for (const std::string& path : options.inputs) {
        inputsWhole = DecodeOne(path, document, written) && inputsWhole;
        if (!written) break;
    }
    const bool toFile = options.output != "-";
    if (toFile && !inputsWhole) {
        out.Abort();
        Report(OutputName(options.output),
               out.Result().outcome == kowabi::WriteOutcome::kTargetKept
                   ? "left as it was, since an input was not read whole"
                   : "may be damaged: its old text could not be put back");
        return 1;
    }
    if (written && document.Flush() && out.Commit()) return inputsWhole ? 0 : 1;
    out.Abort();  // an in-place target gets its old text back before the message says so
    if (const std::string problem = SpoolProblem(document); !problem.empty()) {
        Report(OutputName(options.output),
               problem + (IsRegularFile(options.output) ? "; left as it was" : ""));
        return 1;
    }
    Report(OutputName(options.output),
           out.Error() + (IsRegularFile(options.output) ? OutcomeNote(out.Result()) : ""));
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    g_closed = ReserveClosedStreams();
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
    try {
        return DecodeAll(options);
    } catch (const std::bad_alloc&) {
        // The writer's destructor has put an in-place target back or dropped the new file.
        Report(OutputName(options.output), "out of memory; left as it was");
        return 1;
    }
}
