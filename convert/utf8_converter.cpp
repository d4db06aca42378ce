#include "convert/utf8_converter.h"

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "charsets/character_references.h"
#include "charsets/multi_byte_table.h"
#include "charsets/utf8_sequence.h"
#include "convert/utf8_copy.h"

namespace kowabi {
namespace {

using charsets::MultiByteTable;

using charset::PutUtf8;
using charset::PutUtf8Bmp;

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

// Copies the ASCII run at p (sixteen or eight bytes at a time while it lasts); returns its
// length. With `toAmpersand`, the run also ends before a '&'. A vector store may write up to 15
// bytes past the run's end, which the room of MaxOutput always holds.
inline std::size_t CopyAscii(const unsigned char* p, std::size_t n, char*& out,
                             bool toAmpersand = false) {
    std::size_t i = 0;
#if defined(__SSE2__)
    const __m128i amp = _mm_set1_epi8('&');
    for (; i + 16 <= n; i += 16) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i));
        int stop = _mm_movemask_epi8(v);
        if (toAmpersand) stop |= _mm_movemask_epi8(_mm_cmpeq_epi8(v, amp));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out), v);
        if (stop != 0) {
            const auto run = static_cast<std::size_t>(__builtin_ctz(static_cast<unsigned>(stop)));
            out += run;
            return i + run;
        }
        out += 16;
    }
#endif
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

// The UTF-8 of each whole two-byte character of a table, by its two bytes as a little-endian
// number (trail << 8 | lead): its bytes from the lowest up and its length in the top byte; 0
// where the pair is no such character, as every pair that starts below 0x80 is. One load of
// the input and one lookup then decide and write a character.
using PackedPairs = std::array<std::uint32_t, 65536>;

constexpr std::size_t PackedIndex(std::size_t lead, std::size_t trail) {
    return trail << 8 | lead;
}

PackedPairs MakePackedPairs(const MultiByteTable& table) {
    PackedPairs packed{};
    for (std::size_t index = 0; index < packed.size(); ++index) {
        const char16_t c = table.pair[index];
        if (table.single[index >> 8] != MultiByteTable::kLead || c == MultiByteTable::kInvalid) {
            continue;
        }
        char bytes[3];
        const auto len = static_cast<std::uint32_t>(PutUtf8Bmp(c, bytes) - bytes);
        std::uint32_t e = len << 24;
        for (std::uint32_t k = 0; k < len; ++k)
            e |= std::uint32_t{static_cast<unsigned char>(bytes[k])} << 8 * k;
        packed[PackedIndex(index >> 8, index & 0xFF)] = e;
    }
    return packed;
}

const PackedPairs& PackedPairsOf(const MultiByteTable& table) {
    if (&table == &charsets::kEucJp) {
        static const PackedPairs euc = MakePackedPairs(table);
        return euc;
    }
    static const PackedPairs sjis = MakePackedPairs(charsets::kShiftJis);
    return sjis;
}

inline char* PutPacked(std::uint32_t e, char* out) {
    if constexpr (std::endian::native == std::endian::little) {
        std::memcpy(out, &e, 4);  // the length byte lands past the character, in the room
    } else {
        for (std::uint32_t k = 0; k < e >> 24; ++k) out[k] = static_cast<char>(e >> 8 * k);
    }
    return out + (e >> 24);
}

// The table's entries for the two pairs of bytes at p[0, 4).
struct TwoEntries {
    std::uint32_t first;
    std::uint32_t second;
};

inline TwoEntries LookUpTwo(const PackedPairs& packed, const unsigned char* p) {
    std::uint32_t four;
    std::memcpy(&four, p, 4);
    if constexpr (std::endian::native == std::endian::big) four = __builtin_bswap32(four);
    return {packed[four & 0xFFFF], packed[four >> 16]};
}

// Converts the run of whole two-byte characters at p, two at a time while it lasts, in a loop
// of its own so that it keeps what it uses in registers; returns the bytes it took.
inline std::size_t RunPairs(const PackedPairs& packed, const unsigned char* p, std::size_t n,
                            char*& out) {
    char* o = out;
    std::size_t i = 0;
    for (; i + 4 <= n; i += 4) {
        const auto [first, second] = LookUpTwo(packed, p + i);
        if (first == 0 || second == 0) break;
        o = PutPacked(second, PutPacked(first, o));
    }
    for (; i + 1 < n; i += 2) {
        const std::uint32_t e = packed[PackedIndex(p[i], p[i + 1])];
        if (e == 0) break;
        o = PutPacked(e, o);
    }
    out = o;
    return i;
}

#if defined(__SSE2__)
// Text that mixes two-byte characters with short ASCII runs, as Japanese form text does, in one
// loop: two characters a step while they last, and an ASCII run of up to sixteen bytes with
// one vector store, so that going from one kind of run to the other takes no call or loop.
// Stops where a byte needs the general loop (a single high byte, a broken pair, a '&' with
// `toAmpersand`) or 18 bytes from the end; returns the bytes it took.
inline std::size_t RunMixed(const PackedPairs& packed, const unsigned char* p, std::size_t n,
                            char*& out, bool toAmpersand) {
    char* o = out;
    std::size_t i = 0;
    const __m128i amp = _mm_set1_epi8('&');
    while (i + 18 <= n) {
        const auto [first, second] = LookUpTwo(packed, p + i);
        if (first != 0) {
            o = PutPacked(first, o);
            if (second != 0) {
                o = PutPacked(second, o);
                i += 4;
                continue;
            }
            i += 2;
        }
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i));
        unsigned stop = static_cast<unsigned>(_mm_movemask_epi8(v));
        if (toAmpersand) stop |= static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(v, amp)));
        const auto run = static_cast<std::size_t>(__builtin_ctz(stop | 0x10000u));
        if (run == 0) break;
        _mm_storeu_si128(reinterpret_cast<__m128i*>(o), v);
        o += run;
        i += run;
    }
    out = o;
    return i;
}
#endif

// Whether [p, end) is the start of a decimal reference that more bytes could finish.
bool StartsReference(const unsigned char* p, const unsigned char* end) {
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
long ConvertReferences(const charsets::MultiByteTable& table, const unsigned char* p,
                       const unsigned char* end, bool final, char*& out,
                       std::uint64_t& references) {
    std::u32string shown;
    const std::size_t length = charsets::ReferenceRun(table, p, end, &shown);
    // A run that reaches the end of the part, or a reference the end cuts, may go on.
    if (!final && (p + length == end || StartsReference(p + length, end))) return -1;
    for (const char32_t c : shown) out = PutUtf8(c, out);
    references += shown.size();
    return static_cast<long>(length);
}

std::size_t RunUtf8(const unsigned char* p, std::size_t n, bool final, char*& out,
                    std::uint64_t& replaced) {
    std::size_t i = 0;
    for (;;) {
        const std::size_t valid = CopyValidUtf8(p + i, n - i, out);
        out += valid;
        i += valid;
        if (i >= n) break;
        if (charset::Utf8Sequence(p + i, n - i) < 0 && !final) break;  // held for the next part
        out = PutReplacement(out, replaced);
        ++i;
    }
    return i;
}

std::size_t RunTable(const MultiByteTable& table, const unsigned char* p, std::size_t n, bool final,
                     char*& written, std::uint64_t& replaced, std::uint64_t* references) {
    const PackedPairs& packed = PackedPairsOf(table);
    char* out = written;  // in a register: stores through it could alias the caller's pointer
    std::size_t i = 0;
    while (i < n) {
#if defined(__SSE2__)
        // Most text goes by here; what it leaves is taken a run or a character at a time below.
        i += RunMixed(packed, p + i, n - i, out, references != nullptr);
        if (i >= n) break;
#endif
        if (p[i] < 0x80) {
            if (references != nullptr && p[i] == '&') {
                const long used = ConvertReferences(table, p + i, p + n, final, out, *references);
                if (used < 0) break;  // held back for the next part
                if (used == 0) *out++ = '&';
                i += used > 0 ? static_cast<std::size_t>(used) : 1;
                continue;
            }
            i += CopyAscii(p + i, n - i, out, references != nullptr);
            continue;
        }
        // The common case next: a run of whole two-byte characters.
        if (const std::size_t run = RunPairs(packed, p + i, n - i, out)) {
            i += run;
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
        out = PutUtf8Bmp(c, out);
        i += len;
    }
    written = out;
    return i;
}

}  // namespace

Utf8Converter::Utf8Converter(int codePage, bool references)
    : codePage_(codePage == 65001 || codePage == 20932 ? codePage : 932),
      convertReferences_(references) {}

std::size_t Utf8Converter::Run(const unsigned char* p, std::size_t n, bool final, char*& out) {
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

char* Utf8Converter::Convert(std::string_view in, char* out) {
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

char* Utf8Converter::Finish(char* out) {
    Run(held_, heldLen_, true, out);
    heldLen_ = 0;
    return out;
}

void Utf8Converter::TakeOver(const Utf8Converter& after) {
    std::memcpy(held_, after.held_, after.heldLen_);
    heldLen_ = after.heldLen_;
    replaced_ += after.replaced_;
    references_ += after.references_;
}

void Utf8Converter::Convert(std::string_view in, std::string& out) {
    const std::size_t size = out.size();
    out.resize(size + MaxOutput(in.size()));
    out.resize(Convert(in, out.data() + size) - out.data());
}

void Utf8Converter::Finish(std::string& out) {
    const std::size_t size = out.size();
    out.resize(size + MaxOutput(0));
    out.resize(Finish(out.data() + size) - out.data());
}

}  // namespace kowabi
