// Byte <-> Unicode tables of the document's double-byte code page: code page 932 is built
// into the program, any other comes from iconv on first use.
#pragma once

#include <memory>

#include "platform/codec/tables/code_page_arrays.h"

namespace kowabi::codec {

// Every table is the system's iconv mapping ("CP<n>"), nothing is written by hand; the
// built-in one was asked of iconv when the program was built. Works for any single- or
// double-byte code page iconv knows; 932 is the one in use.
class CodePageTable {
  public:
    static constexpr char16_t kNoChar = CodePageArrays::kNoChar;
    static constexpr CharBytes kNoBytes = CodePageArrays::kNoBytes;

    // The table of a code page; safe to call from any thread. 932 costs nothing: it is built
    // in. A code page iconv does not know gives an empty table (every byte shows as a mark).
    static const CodePageTable& For(int codePage);
    // Asks iconv now, whatever the code page.
    static CodePageTable FromIconv(int codePage);

    // A table over arrays that outlive it, such as a built-in one.
    constexpr explicit CodePageTable(const CodePageArrays& arrays) : arrays_(&arrays) {}

    char16_t Single(unsigned char byte) const { return arrays_->single[byte]; }
    char16_t Pair(unsigned char lead, unsigned char trail) const {
        return arrays_->pair[lead << 8 | trail];
    }
    // The bytes the code page writes for c, or kNoBytes when it cannot hold c.
    CharBytes Encode(char32_t c) const {
        return c < arrays_->encode.size() ? arrays_->encode[c] : kNoBytes;
    }
    const CodePageArrays& Arrays() const { return *arrays_; }

  private:
    explicit CodePageTable(std::unique_ptr<const CodePageArrays> owned);

    std::unique_ptr<const CodePageArrays> owned_;  // null for a built-in table
    const CodePageArrays* arrays_;
};

}  // namespace kowabi::codec
