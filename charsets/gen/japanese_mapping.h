// The Shift_JIS and EUC-JP decoders and encoders of the Encoding Standard, run over every byte
// sequence and every BMP character once, at build time, to fill the tables of
// charsets/multi_byte_table.h.
#pragma once

#include <array>
#include <string>

#include "charsets/gen/jis_index.h"
#include "charsets/multi_byte_table.h"

namespace kowabi::charsets {

struct JapaneseTables {
    MultiByteTable shiftJis;
    MultiByteTable eucJp;
    std::array<char16_t, 65536> eucJpTriple;
};

// False, with the reason in error, when the indexes are not what the algorithms expect.
bool BuildJapaneseTables(const JisIndex& jis0208, const JisIndex& jis0212, JapaneseTables& out,
                         std::string& error);

}  // namespace kowabi::charsets
