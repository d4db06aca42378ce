// kowabi-charsets-encode CODE_PAGE INPUT OUTPUT: writes the UTF-8 text of INPUT in code page
// 932 or 20932 as the program writes it. Exits 1, writing nothing, at bytes that are not UTF-8
// or a character the page cannot hold, naming its line: a text built into the program must
// show in the edit as it was written.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include "charsets/gen/write_whole_file.h"
#include "charsets/multi_byte_table.h"

namespace {

// The code point of the UTF-8 sequence at text[i] and its length, or length 0 when none
// starts there.
char32_t NextCodePoint(const std::string& text, size_t i, size_t* length) {
    const auto at = [&](size_t k) { return static_cast<unsigned char>(text[i + k]); };
    const unsigned char b = at(0);
    *length = b < 0x80                ? 1
              : b >= 0xC2 && b < 0xE0 ? 2
              : b >= 0xE0 && b < 0xF0 ? 3
              : b >= 0xF0 && b < 0xF5 ? 4
                                      : 0;
    const auto none = [&] {
        *length = 0;
        return U'\0';
    };
    if (*length == 0 || i + *length > text.size()) return none();
    char32_t c = *length == 1 ? b : b & (0x7F >> *length);
    for (size_t k = 1; k < *length; ++k) {
        if ((at(k) & 0xC0) != 0x80) return none();
        c = c << 6 | (at(k) & 0x3F);
    }
    static constexpr char32_t kLeast[] = {0, 0, 0x80, 0x800, 0x10000};
    if (c < kLeast[*length] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return none();
    return c;
}

}  // namespace

int main(int argc, char** argv) {
    using namespace kowabi::charsets;
    const MultiByteTable* table = argc == 4 ? ForCodePage(std::atoi(argv[1])) : nullptr;
    if (table == nullptr) {
        std::fprintf(stderr, "usage: kowabi-charsets-encode 932|20932 INPUT OUTPUT\n");
        return 2;
    }
    std::ifstream file(argv[2], std::ios::binary);
    const std::string text{std::istreambuf_iterator<char>(file), {}};
    if (!file) {
        std::fprintf(stderr, "kowabi-charsets-encode: cannot read %s\n", argv[2]);
        return 1;
    }
    std::string out;
    int line = 1;
    for (size_t i = 0, length = 0; i < text.size(); i += length) {
        const char32_t c = NextCodePoint(text, i, &length);
        const CharBytes bytes = Encode(*table, c);
        if (length == 0) {
            std::fprintf(stderr, "kowabi-charsets-encode: %s:%d: byte %02X is not UTF-8\n", argv[2],
                         line, static_cast<unsigned char>(text[i]));
            return 1;
        }
        if (bytes == MultiByteTable::kNoBytes) {
            std::fprintf(stderr, "kowabi-charsets-encode: %s:%d: code page %s cannot hold U+%04X\n",
                         argv[2], line, argv[1], static_cast<unsigned>(c));
            return 1;
        }
        if (bytes > 0xFF) out += static_cast<char>(bytes >> 8);
        out += static_cast<char>(bytes & 0xFF);
        line += c == U'\n';
    }
    if (!WriteWholeFile(argv[3], out)) {
        std::fprintf(stderr, "kowabi-charsets-encode: cannot write %s\n", argv[3]);
        return 1;
    }
    return 0;
}
