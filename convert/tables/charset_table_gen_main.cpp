// kowabi-charset-table-gen OUTPUT: writes C++ source defining the tables declared in
// convert/charset_tables.h with what this machine's iconv says about "CP932" and
// "EUC-JP-MS". Exits 1, writing nothing, when iconv knows neither or the file cannot be
// written: the build must not go on with empty tables.
#include <iconv.h>

#include <array>
#include <cerrno>
#include <cstdio>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "convert/tables/write_whole_file.h"

namespace {

constexpr char16_t kInvalid = 0xFFFF;
constexpr char16_t kLead = 0xFFFE;
constexpr char16_t kLead3 = 0xFDD0;

using Array256 = std::array<char16_t, 256>;
using Array64K = std::array<char16_t, 65536>;

struct Tables {
    Array256 single;
    Array64K pair;
    Array64K triple;
};

enum class Probe { kChar, kIncomplete, kInvalid };

// Decodes bytes that must make exactly one BMP character.
Probe DecodeOne(iconv_t cd, const unsigned char* bytes, size_t len, char16_t* out) {
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    unsigned char u[16];
    char* ip = const_cast<char*>(reinterpret_cast<const char*>(bytes));
    char* op = reinterpret_cast<char*>(u);
    size_t il = len, ol = sizeof u;
    if (iconv(cd, &ip, &il, &op, &ol) == static_cast<size_t>(-1)) {
        return errno == EINVAL ? Probe::kIncomplete : Probe::kInvalid;
    }
    if (il != 0 || sizeof u - ol != 4) return Probe::kInvalid;
    const char32_t c = u[0] | u[1] << 8 | u[2] << 16 | char32_t(u[3]) << 24;
    // None of these pages goes beyond the BMP; the markers are noncharacters, never decoded.
    if (c >= 0xFFFE || (c >= 0xFDD0 && c <= 0xFDEF)) return Probe::kInvalid;
    *out = static_cast<char16_t>(c);
    return Probe::kChar;
}

bool Fill(const char* name, Tables& t) {
    t.single.fill(kInvalid);
    t.pair.fill(kInvalid);
    t.triple.fill(kInvalid);
    iconv_t cd = iconv_open("UTF-32LE", name);
    if (cd == reinterpret_cast<iconv_t>(-1)) return false;
    for (int b = 0; b < 256; ++b) {
        const unsigned char one[1] = {static_cast<unsigned char>(b)};
        if (DecodeOne(cd, one, 1, &t.single[b]) != Probe::kIncomplete) continue;
        t.single[b] = kLead;
        for (int x = 0; x < 256; ++x) {
            const unsigned char two[2] = {one[0], static_cast<unsigned char>(x)};
            if (DecodeOne(cd, two, 2, &t.pair[b << 8 | x]) != Probe::kIncomplete) continue;
            // Only EUC-JP's 0x8F waits for a third byte.
            t.single[b] = kLead3;
            t.pair[b << 8 | x] = kInvalid;
            for (int y = 0; y < 256; ++y) {
                const unsigned char three[3] = {one[0], two[1], static_cast<unsigned char>(y)};
                DecodeOne(cd, three, 3, &t.triple[x << 8 | y]);
            }
        }
    }
    iconv_close(cd);
    return true;
}

template <typename Array>
void WriteArray(std::ostream& out, const char* decl, const Array& values) {
    out << decl << (*decl ? " = {{" : "    {{");
    for (size_t i = 0; i < values.size(); ++i) {
        out << (i % 16 == 0 ? "\n    " : " ");
        char hex[10];
        std::snprintf(hex, sizeof hex, "0x%04X,", static_cast<unsigned>(values[i]));
        out << hex;
    }
    out << (*decl ? "\n}}" : "\n    }}");
}

std::string Source(const Tables& sjis, const Tables& euc) {
    std::ostringstream out;
    out << "// Written by kowabi-charset-table-gen from iconv at build time; not kept in git.\n"
           "#include \"convert/charset_tables.h\"\n\nnamespace kowabi::charset {\n\n";
    out << "constinit const MultiByteTable kShiftJis = {\n";
    WriteArray(out, "", sjis.single);
    out << ",\n";
    WriteArray(out, "", sjis.pair);
    out << "};\n\nconstinit const MultiByteTable kEucJp = {\n";
    WriteArray(out, "", euc.single);
    out << ",\n";
    WriteArray(out, "", euc.pair);
    out << "};\n\n";
    WriteArray(out, "constinit const std::array<char16_t, 65536> kEucJpTriple", euc.triple);
    out << ";\n\n}  // namespace kowabi::charset\n";
    return out.str();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: kowabi-charset-table-gen OUTPUT\n");
        return 2;
    }
    auto sjis = std::make_unique<Tables>();
    auto euc = std::make_unique<Tables>();
    if (!Fill("CP932", *sjis) || !Fill("EUC-JP-MS", *euc)) {
        std::fprintf(stderr, "kowabi-charset-table-gen: iconv knows no CP932 or EUC-JP-MS\n");
        return 1;
    }
    // EUC-JP-MS passes the C1 controls through as single bytes. No Japanese text holds them,
    // and as characters they would make Shift-JIS text (82 A0 ...) look like valid EUC-JP.
    for (int b = 0x80; b < 0xA0; ++b) {
        if (euc->single[b] == b) euc->single[b] = kInvalid;
    }
    if (!kowabi::tables::WriteWholeFile(argv[1], Source(*sjis, *euc))) {
        std::fprintf(stderr, "kowabi-charset-table-gen: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
