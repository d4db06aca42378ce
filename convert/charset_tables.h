// Shift-JIS (code page 932) and EUC-JP (code page 20932) to Unicode, as plain arrays. The
// source is written at build time by kowabi-charset-table-gen from the build machine's iconv,
// so the mapping is the system's and nothing is written by hand.
#pragma once

#include <array>

namespace kowabi::charset {

struct MultiByteTable {
    static constexpr char16_t kInvalid = 0xFFFF;  // no character starts or ends here
    static constexpr char16_t kLead = 0xFFFE;     // a single byte that needs a trail byte
    static constexpr char16_t kLead3 = 0xFDD0;    // EUC-JP 0x8F: two more bytes follow

    std::array<char16_t, 256> single;  // by byte
    std::array<char16_t, 65536> pair;  // by lead << 8 | trail
};

// iconv's "CP932", the code page the window shows documents in.
extern const MultiByteTable kShiftJis;
// iconv's "EUC-JP-MS": JIS X 0208 and 0212 with the NEC and IBM extensions and the same
// mappings as code page 932 (U+FF5E for A1 C1), which is what browsers send as EUC-JP.
extern const MultiByteTable kEucJp;
// EUC-JP's three-byte characters 0x8F xx yy, by xx << 8 | yy.
extern const std::array<char16_t, 65536> kEucJpTriple;

}  // namespace kowabi::charset
