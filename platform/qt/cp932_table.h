// Byte <-> Unicode tables of the document's double-byte code page, built once from iconv.
#pragma once

#include <cstdint>
#include <vector>

namespace kowabi::qt {

// The bytes of one character: a single byte is below 0x100, a pair is lead << 8 | trail.
using CharBytes = std::uint16_t;

// Built by asking iconv ("CP<n>") about every single byte, every lead/trail pair and every
// BMP character, so the mapping is exactly the system's; nothing is written by hand.
// Works for any single- or double-byte code page iconv knows; 932 is the one in use.
class CodePageTable {
  public:
    static constexpr char16_t kNoChar = 0xFFFF;    // a noncharacter: never a decoding
    static constexpr CharBytes kNoBytes = 0xFFFF;  // FF FF is no character in these pages

    // The table of a code page, built on first use; safe to call from any thread. A code
    // page iconv does not know gives an empty table (every byte then shows as a mark).
    static const CodePageTable& For(int codePage);

    char16_t Single(unsigned char byte) const { return single_[byte]; }
    char16_t Pair(unsigned char lead, unsigned char trail) const {
        return pair_[lead << 8 | trail];
    }
    // The bytes the code page writes for c, or kNoBytes when it cannot hold c.
    CharBytes Encode(char32_t c) const { return c < encode_.size() ? encode_[c] : kNoBytes; }

    explicit CodePageTable(int codePage);

  private:
    std::vector<char16_t> single_;   // 256 entries
    std::vector<char16_t> pair_;     // 65536 entries, by lead << 8 | trail
    std::vector<CharBytes> encode_;  // 65536 entries, by BMP code point
};

}  // namespace kowabi::qt
