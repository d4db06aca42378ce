/*
 * Prints the finished tables as C++ definitions, building the whole source in memory and returning
 * it as one string.
 */
#include "charsets/gen/table_source.h"

#include <cstdio>
#include <sstream>

namespace kowabi::charsets {
namespace {

// One array as a braced list, sixteen values to a line.
template <typename Array>
void WriteArray(std::ostream& out, const Array& values) {
    // The outer brace opens the std::array, the inner one the plain array inside it.
    out << "    {{";
    for (size_t i = 0; i < values.size(); ++i) {
        out << (i % 16 == 0 ? "\n        " : " ");
        // Exactly enough for a 16-bit value: "0xFFFF," is seven characters, plus the terminating
        // NUL.
        char hex[8];
        std::snprintf(hex, sizeof hex, "0x%04X,", static_cast<unsigned>(values[i]));
        out << hex;
    }
    out << "\n    }}";
}

void WriteTable(std::ostream& out, const char* name, const MultiByteTable& table) {
    out << "constinit const MultiByteTable " << name << " = {\n";
    // The initializer is positional, so this order must match the members of MultiByteTable:
    // single, pair, encode.
    WriteArray(out, table.single);
    out << ",\n";
    WriteArray(out, table.pair);
    out << ",\n";
    WriteArray(out, table.encode);
    out << "\n};\n\n";
}

}  // namespace

std::string TableSource(const JapaneseTables& tables) {
    std::ostringstream out;
    // The written include matters: its extern declarations give these const definitions external
    // linkage, without which other sources could not link to them.
    out << "// Written by kowabi-charsets-gen from the Encoding Standard's indexes at build time;\n"
           "// not kept in git.\n"
           "#include \"charsets/multi_byte_table.h\"\n\n"
           "namespace kowabi::charsets {\n\n";
    WriteTable(out, "kShiftJis", tables.shiftJis);
    WriteTable(out, "kEucJp", tables.eucJp);
    out << "constinit const std::array<char16_t, 65536> kEucJpTriple =\n";
    WriteArray(out, tables.eucJpTriple);
    out << ";\n\n}  // namespace kowabi::charsets\n";
    return out.str();
}

}  // namespace kowabi::charsets
