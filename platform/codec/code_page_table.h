// Byte <-> Unicode tables of a single- or double-byte code page other than the document's
// three (Shift-JIS and EUC-JP are charsets/, UTF-8 needs no table), from the system's iconv on
// first use. For tests and tools.
#pragma once

#include <memory>

#include "platform/codec/tables/code_page_arrays.h"

namespace kowabi::codec {

// Every table is the system's iconv mapping ("CP<n>"), nothing is written by hand.
class CodePageTable {
  public:
    static constexpr char16_t kNoChar = CodePageArrays::kNoChar;
    static constexpr CharBytes kNoBytes = CodePageArrays::kNoBytes;

    // The table of a code page, asked of iconv once; safe to call from any thread. A code page
    // iconv does not know gives an empty table (every byte shows as a mark).
    static const CodePageTable& For(int codePage);
    // Asks iconv now.
    static CodePageTable FromIconv(int codePage);

    char16_t Single(unsigned char byte) const { return arrays_->single[byte]; }
    char16_t Pair(unsigned char lead, unsigned char trail) const {
        return arrays_->pair[lead << 8 | trail];
    }
    // The bytes the code page writes for c, or kNoBytes when it cannot hold c.
    CharBytes Encode(char32_t c) const {
        return c < arrays_->encode.size() ? arrays_->encode[c] : kNoBytes;
    }

  private:
    explicit CodePageTable(std::unique_ptr<const CodePageArrays> arrays);

    std::unique_ptr<const CodePageArrays> arrays_;
};

}  // namespace kowabi::codec
