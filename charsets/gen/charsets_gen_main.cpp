// kowabi-charsets-gen JIS0208 JIS0212 OUTPUT: writes the C++ source of the Shift-JIS and EUC-JP
// tables (charsets/multi_byte_table.h) from the Encoding Standard's index files. Exits 1,
// writing nothing, when an index cannot be read or the file cannot be written: the build must
// not go on with empty tables.
#include <cstdio>
#include <memory>
#include <string>

#include "charsets/gen/japanese_mapping.h"
#include "charsets/gen/jis_index.h"
#include "charsets/gen/table_source.h"
#include "charsets/gen/write_whole_file.h"

int main(int argc, char** argv) {
    using namespace kowabi::charsets;
    if (argc != 4) {
        std::fprintf(stderr, "usage: kowabi-charsets-gen JIS0208 JIS0212 OUTPUT\n");
        return 2;
    }
    JisIndex jis0208, jis0212;
    auto tables = std::make_unique<JapaneseTables>();  // 900 KiB: not on the stack
    std::string error;
    if (!ReadJisIndex(argv[1], jis0208, error) || !ReadJisIndex(argv[2], jis0212, error) ||
        !BuildJapaneseTables(jis0208, jis0212, *tables, error)) {
        std::fprintf(stderr, "kowabi-charsets-gen: %s\n", error.c_str());
        return 1;
    }
    if (!WriteWholeFile(argv[3], TableSource(*tables))) {
        std::fprintf(stderr, "kowabi-charsets-gen: cannot write %s\n", argv[3]);
        return 1;
    }
    return 0;
}
