// The UTF-8 converter as it was before its vector paths: one byte or eight at a time, a table
// lookup for each character. The tests hold the converter to its bytes.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "charsets/character_references.h"
#include "charsets/multi_byte_table.h"
#include "charsets/utf8_sequence.h"

namespace kowabi::testing {

class ScalarUtf8Converter {
  public:
    static constexpr std::size_t kMostHeld = 160;
    explicit ScalarUtf8Converter(int codePage, bool references = false);
    char* Convert(std::string_view in, char* out);
    char* Finish(char* out);
    std::uint64_t Replaced() const { return replaced_; }
    std::uint64_t References() const { return references_; }

  private:
    std::size_t Run(const unsigned char* p, std::size_t n, bool final, char*& out);

    int codePage_;
    bool convertReferences_;
    unsigned char held_[kMostHeld] = {};
    std::size_t heldLen_ = 0;
    std::uint64_t replaced_ = 0;
    std::uint64_t references_ = 0;
};

}  // namespace kowabi::testing

namespace kowabi::testing {
namespace scalar_detail {

using charsets::MultiByteTable;

inline char* PutBmp(char16_t c, char* out) {
    if (c < 0x80) {
        *out++ = static_cast<char>(c);
    } else if (c < 0x800) {
        *out++ = static_cast<char>(0xC0 | c >> 6);
        *out++ = static_cast<char>(0x80 | (c & 0x3F));
    } else {
        *out++ = static_cast<char>(0xE0 | c >> 12);
        *out++ = static_cast<char>(0x80 | (c >> 6 & 0x3F));
        *out++ = static_cast<char>(0x80 | (c & 0x3F));
    }
    return out;
}

inline char* PutCodePoint(char32_t c, char* out) {
    if (c < 0x10000) return PutBmp(static_cast<char16_t>(c), out);
    *out++ = static_cast<char>(0xF0 | c >> 18);
    *out++ = static_cast<char>(0x80 | (c >> 12 & 0x3F));
    *out++ = static_cast<char>(0x80 | (c >> 6 & 0x3F));
    *out++ = static_cast<char>(0x80 | (c & 0x3F));
    return out;
}

inline char* PutReplacement(char* out, std::uint64_t& replaced) {
    ++replaced;
    std::memcpy(out, "\xEF\xBF\xBD", 3);
    return out + 3;
}

// Whether one of the eight bytes of v is '&'.
inline bool HasAmpersand(std::uint64_t v) {
    const std::uint64_t x = v ^ 0x2626262626262626u;
    return ((x - 0x0101010101010101u) & ~x & 0x8080808080808080u) != 0;
}

// Copies the ASCII run at p (eight bytes at a time while it lasts); returns its length. With
// `toAmpersand`, the run also ends before a '&'.
inline std::size_t CopyAscii(const unsigned char* p, std::size_t n, char*& out,
                             bool toAmpersand = false) {
    std::size_t i = 0;
    while (i + 8 <= n) {
        std::uint64_t v;
        std::memcpy(&v, p + i, 8);
        if ((v & 0x8080808080808080u) || (toAmpersand && HasAmpersand(v))) break;
        std::memcpy(out, &v, 8);
        out += 8;
        i += 8;
    }
    while (i < n && p[i] < 0x80 && !(toAmpersand && p[i] == '&'))
        *out++ = static_cast<char>(p[i++]);
    return i;
}

// Whether [p, end) is the start of a decimal reference that more bytes could finish.
inline bool StartsReference(const unsigned char* p, const unsigned char* end) {
    if (p >= end || p[0] != '&') return false;
    if (end - p == 1) return true;
    if (p[1] != '#' || end - p > 9) return false;  // "&#" and at most 7 digits
    for (const unsigned char* q = p + 2; q < end; ++q) {
        if (*q < '0' || *q > '9') return false;
    }
    return true;
}

// The references at p[0] == '&' written as characters. Returns the bytes consumed, 0 when
// none start there (the '&' is text), or -1 when more input could change the answer.
inline long ConvertReferences(const charsets::MultiByteTable& table, const unsigned char* p,
                              const unsigned char* end, bool final, char*& out,
                              std::uint64_t& references) {
    std::u32string shown;
    const std::size_t length = charsets::ReferenceRun(table, p, end, &shown);
    // A run that reaches the end of the part, or a reference the end cuts, may go on.
    if (!final && (p + length == end || StartsReference(p + length, end))) return -1;
    for (const char32_t c : shown) out = PutCodePoint(c, out);
    references += shown.size();
    return static_cast<long>(length);
}

inline std::size_t RunUtf8(const unsigned char* p, std::size_t n, bool final, char*& out,
                           std::uint64_t& replaced) {
    std::size_t i = 0;
    while (i < n) {
        i += CopyAscii(p + i, n - i, out);
        if (i >= n) break;
        const int len = charset::Utf8Sequence(p + i, n - i);
        if (len < 0 && !final) break;
        if (len <= 0) {
            out = PutReplacement(out, replaced);
            ++i;
            continue;
        }
        std::memcpy(out, p + i, len);
        out += len;
        i += len;
    }
    return i;
}

inline std::size_t RunTable(const MultiByteTable& table, const unsigned char* p, std::size_t n,
                            bool final, char*& out, std::uint64_t& replaced,
                            std::uint64_t* references) {
    std::size_t i = 0;
    while (i < n) {
        if (references != nullptr && p[i] == '&') {
            const long used = ConvertReferences(table, p + i, p + n, final, out, *references);
            if (used < 0) break;  // held back for the next part
            if (used == 0) *out++ = '&';
            i += used > 0 ? static_cast<std::size_t>(used) : 1;
            continue;
        }
        // The common case first: a whole two-byte character.
        if (table.single[p[i]] == MultiByteTable::kLead && i + 1 < n) {
            const char16_t c = table.pair[p[i] << 8 | p[i + 1]];
            if (c != MultiByteTable::kInvalid) {
                out = PutBmp(c, out);
                i += 2;
                continue;
            }
        }
        if (p[i] < 0x80) {
            i += CopyAscii(p + i, n - i, out, references != nullptr);
            continue;
        }
        const char16_t s = table.single[p[i]];
        char16_t c = s;
        std::size_t len = 1;
        if (s == MultiByteTable::kLead || s == MultiByteTable::kLead3) {
            len = s == MultiByteTable::kLead ? 2 : 3;
            if (n - i < len) {
                if (!final) break;
                c = MultiByteTable::kInvalid;
            } else if (len == 2) {
                c = table.pair[p[i] << 8 | p[i + 1]];
            } else {
                c = charsets::kEucJpTriple[p[i + 1] << 8 | p[i + 2]];
            }
        }
        if (c == MultiByteTable::kInvalid) {
            out = PutReplacement(out, replaced);
            ++i;
            continue;
        }
        out = PutBmp(c, out);
        i += len;
    }
    return i;
}

}  // namespace scalar_detail

using namespace scalar_detail;

inline ScalarUtf8Converter::ScalarUtf8Converter(int codePage, bool references)
    : codePage_(codePage == 65001 || codePage == 20932 ? codePage : 932),
      convertReferences_(references) {}

inline std::size_t ScalarUtf8Converter::Run(const unsigned char* p, std::size_t n, bool final,
                                            char*& out) {
    switch (codePage_) {
        case 65001:
            return RunUtf8(p, n, final, out, replaced_);
        case 20932:
            return RunTable(charsets::kEucJp, p, n, final, out, replaced_,
                            convertReferences_ ? &references_ : nullptr);
        default:
            return RunTable(charsets::kShiftJis, p, n, final, out, replaced_,
                            convertReferences_ ? &references_ : nullptr);
    }
}

inline char* ScalarUtf8Converter::Convert(std::string_view in, char* out) {
    auto p = reinterpret_cast<const unsigned char*>(in.data());
    std::size_t n = in.size();
    // A character held back from the last part: complete it a byte at a time.
    while (heldLen_ > 0 && n > 0) {
        held_[heldLen_++] = *p++;
        --n;
        const std::size_t used = Run(held_, heldLen_, false, out);
        std::memmove(held_, held_ + used, heldLen_ - used);
        heldLen_ -= used;
    }
    if (heldLen_ > 0) return out;
    const std::size_t used = Run(p, n, false, out);
    heldLen_ = n - used;  // the start of one character, or of a run of references
    std::memcpy(held_, p + used, heldLen_);
    return out;
}

inline char* ScalarUtf8Converter::Finish(char* out) {
    Run(held_, heldLen_, true, out);
    heldLen_ = 0;
    return out;
}

}  // namespace kowabi::testing
