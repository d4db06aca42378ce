// Single characters asked of the system's iconv, for the tables of code pages other than the
// document's three, so each mapping is exactly the system's.
#pragma once

#include <iconv.h>

#include <cstddef>
#include <string>

namespace kowabi::codec {

// One iconv descriptor, closed when it goes.
class Iconv {
  public:
    Iconv(const std::string& to, const std::string& from);
    ~Iconv();
    Iconv(const Iconv&) = delete;
    Iconv& operator=(const Iconv&) = delete;

    bool ok() const { return cd_ != reinterpret_cast<iconv_t>(-1); }

    // Converts all of in from a fresh state; false when iconv refuses. errno tells why.
    bool Convert(const void* in, size_t inLen, unsigned char* out, size_t outCap, size_t* outLen);

  private:
    iconv_t cd_;
};

enum class Probe { kChar, kIncomplete, kInvalid };

// Decodes bytes that must make exactly one BMP character (dec converts to UTF-32LE).
Probe DecodeOne(Iconv& dec, const unsigned char* bytes, size_t len, char16_t* out);

// Encodes one character (enc converts from UTF-32LE); the number of bytes written to out,
// at most `cap`, or 0 when the code page cannot hold it in that many.
size_t EncodeOne(Iconv& enc, char32_t c, unsigned char* out, size_t cap);

}  // namespace kowabi::codec
