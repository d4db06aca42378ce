// kowabi-code-page-gen CODE_PAGE NAME OUTPUT: writes C++ source defining
// `const CodePageArrays NAME` (declared in builtin_code_pages.h) with what this machine's
// iconv says about the code page, so the program has the table without asking iconv itself.
// Exits 1, writing nothing, when iconv does not know the code page or the file cannot be
// written; the build must not go on with an empty table.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "convert/tables/write_whole_file.h"
#include "platform/codec/tables/iconv_code_page.h"

namespace {

using kowabi::codec::CodePageArrays;

// One array as a braced list, sixteen values to a line.
template <typename Array>
void WriteArray(std::ostream& out, const Array& values) {
    out << "    {{";
    for (size_t i = 0; i < values.size(); ++i) {
        out << (i % 16 == 0 ? "\n        " : " ");
        char hex[8];
        std::snprintf(hex, sizeof hex, "0x%04X,", static_cast<unsigned>(values[i]));
        out << hex;
    }
    out << "\n    }},\n";
}

std::string Source(int codePage, const std::string& name, const CodePageArrays& arrays) {
    std::ostringstream out;
    out << "// Written by kowabi-code-page-gen from iconv's CP" << codePage
        << " at build time; not kept in git.\n"
           "#include \"platform/codec/tables/builtin_code_pages.h\"\n\n"
           "namespace kowabi::codec {\n\n"
           "constinit const CodePageArrays "
        << name << " = {\n";
    WriteArray(out, arrays.single);
    WriteArray(out, arrays.pair);
    WriteArray(out, arrays.encode);
    out << "};\n\n}  // namespace kowabi::codec\n";
    return out.str();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: kowabi-code-page-gen CODE_PAGE NAME OUTPUT\n");
        return 2;
    }
    const int codePage = std::atoi(argv[1]);
    auto arrays = std::make_unique<CodePageArrays>();  // 256 KiB: not on the stack
    if (!kowabi::codec::FillFromIconv(codePage, *arrays)) {
        std::fprintf(stderr, "kowabi-code-page-gen: iconv does not know CP%d\n", codePage);
        return 1;
    }
    if (!kowabi::tables::WriteWholeFile(argv[3], Source(codePage, argv[2], *arrays))) {
        std::fprintf(stderr, "kowabi-code-page-gen: cannot write %s\n", argv[3]);
        return 1;
    }
    return 0;
}
