// How one code page reads and writes single characters, as the edit boundary needs it:
// Shift-JIS (932) and EUC-JP (20932) as browsers map them, UTF-8 (65001), and any other
// single- or double-byte page iconv knows as CP<n>.
// CR and LF are the codec's own business and never reach these.
#pragma once

#include <cstddef>

namespace kowabi::codec {

struct Encoded {
    unsigned char bytes[4] = {};
    size_t size = 0;  // 0: the code page cannot hold the character
};

class CodePageRules {
  public:
    virtual ~CodePageRules() = default;

    // The rules of a code page; safe to call from any thread, the same object every time.
    static const CodePageRules& For(int codePage);

    // The character that starts at p and its length in bytes, or 0 when no character the
    // edit can show as itself starts there (the byte then shows as a mark).
    virtual size_t Decode(const unsigned char* p, const unsigned char* end, char32_t* c) const = 0;
    // The bytes the code page writes for c.
    virtual Encoded Encode(char32_t c) const = 0;
    // The most bytes one mark carries: a character the page writes as other bytes than the
    // ones it was read from carries them all.
    virtual size_t MarkedBytes() const = 0;
};

}  // namespace kowabi::codec
