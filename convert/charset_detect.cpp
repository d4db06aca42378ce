#include "convert/charset_detect.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "charsets/multi_byte_table.h"
#include "charsets/utf8_sequence.h"

namespace kowabi {
namespace {

using charsets::MultiByteTable;

constexpr std::string_view kCharsetField = "_charset_=";

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
        if (x != y) return false;
    }
    return true;
}

// The code page the first `_charset_` line that names one gives, or 0.
int CharsetFieldCodePage(std::string_view text, TextExtent extent) {
    for (std::size_t at = text.find(kCharsetField); at != text.npos;
         at = text.find(kCharsetField, at + 1)) {
        if (at != 0 && text[at - 1] != '\n') continue;
        const std::size_t start = at + kCharsetField.size();
        const std::size_t end = text.find_first_of("\r\n", start);
        // A value the end of a first part cuts may be longer than what is seen of it.
        if (end == text.npos && extent == TextExtent::kFirstPart) return 0;
        const int codePage =
            CodePageOfCharsetName(text.substr(start, end == text.npos ? text.npos : end - start));
        if (codePage != 0) return codePage;
    }
    return 0;
}

// --- UTF-8 --------------------------------------------------------------------------------

// A text with this many valid UTF-8 sequences for each byte that is not is UTF-8 all the same.
constexpr std::size_t kUtf8SequencesPerStrayByte = 8;
// The fewest sequences that can outweigh a stray byte: fewer may be chance in other bytes.
constexpr std::size_t kUtf8FewestWithStrayBytes = 4;

struct Utf8Count {
    std::size_t sequences = 0;  // valid multi-byte sequences
    // Whether each of them is a two-byte letter beyond Latin (U+0180 to U+07FF: Greek,
    // Cyrillic, Hebrew, Arabic...), which Shift-JIS half-width katakana make by chance.
    bool onlyBeyondLatin = true;
    std::size_t invalid = 0;  // bytes or broken sequences that are none
    bool complete = true;     // false when counting stopped because the text cannot be UTF-8
};

// Whether the counts make a text UTF-8, unless it is half-width katakana by chance: valid
// throughout, or stray bytes few beside the valid sequences.
bool CountsSayUtf8(const Utf8Count& c) {
    if (!c.complete) return false;
    if (c.invalid == 0) return c.sequences > 0;
    return c.sequences >= kUtf8FewestWithStrayBytes &&
           c.sequences >= kUtf8SequencesPerStrayByte * c.invalid;
}

// Skips ASCII eight bytes at a time; returns the index of the next byte above 0x7F, or n.
std::size_t SkipAscii(const unsigned char* p, std::size_t i, std::size_t n) {
    for (; i + 8 <= n; i += 8) {
        std::uint64_t v;
        std::memcpy(&v, p + i, 8);
        if (v & 0x8080808080808080u) break;
    }
    while (i < n && p[i] < 0x80) ++i;
    return i;
}

// Counts the UTF-8 sequences, and stops as soon as the stray bytes are too many for the
// sequences still possible in the rest (each takes two bytes at least): a text in another
// charset shows that within its first few kilobytes, and need not be read to its end.
Utf8Count CountUtf8(const unsigned char* p, std::size_t n, TextExtent extent) {
    Utf8Count count;
    for (std::size_t i = SkipAscii(p, 0, n); i < n; i = SkipAscii(p, i, n)) {
        const int len = charset::Utf8Sequence(p + i, n - i);
        if (len < 0 && extent == TextExtent::kFirstPart) break;
        if (len <= 0) {
            // A broken sequence counts once: its lead and the continuation bytes after it.
            ++count.invalid;
            const std::size_t end = i + 4 < n ? i + 4 : n;
            for (++i; i < end && (p[i] & 0xC0) == 0x80;) ++i;
            const std::size_t most = count.sequences + (n - i) / 2;
            if (most < kUtf8FewestWithStrayBytes ||
                most < kUtf8SequencesPerStrayByte * count.invalid) {
                count.complete = false;
                break;
            }
        } else {
            ++count.sequences;
            if (len != 2 || p[i] < 0xC6) count.onlyBeyondLatin = false;
            i += len;
        }
    }
    return count;
}

// --- Shift-JIS and EUC-JP -------------------------------------------------------------------

// How much a character looks like Japanese text, in tenths: kana and punctuation most, common
// (level 1) kanji less, half-width katakana a little; rare kanji, JIS X 0212 and user-defined
// characters count against, and a byte that makes no character most.
enum Weight : int {
    kKana = 20,
    kPunctuation = 15,
    kCommonKanji = 10,
    kFullWidthLatin = 10,
    kHalfWidthKana = 6,
    kHalfWidthPunctuation = 2,  // ｡｢｣､･: seldom in text, but every EUC-JP row 1 to 5 lead
    kSymbol = 0,
    kRareKanji = -10,
    kRareExtension = -20,
    kUserDefined = -30,
    kNoCharacter = -50,
};

struct Reading {
    std::size_t invalid = 0;    // bytes that make no character
    std::size_t multiByte = 0;  // characters of two or three bytes
    long score = 0;             // sum of the weights
};

// Shift-JIS lead and trail bytes of a character.
int ShiftJisWeight(unsigned lead, unsigned trail) {
    const unsigned code = lead << 8 | trail;
    if (lead == 0x81) return code <= 0x819E ? kPunctuation : kSymbol;  // JIS rows 1 and 2
    if (lead == 0x82) return code >= 0x829F ? kKana : kFullWidthLatin;
    if (lead == 0x83) return code <= 0x8396 ? kKana : kSymbol;
    if (code >= 0x889F && code <= 0x9872) return kCommonKanji;
    if (code >= 0x989F && code <= 0xEAA4) return kRareKanji;
    if (lead >= 0xF0 && lead <= 0xF9) return kUserDefined;
    if (lead >= 0xED) return kRareExtension;  // NEC-selected and IBM extensions
    return kSymbol;                           // rows 84 to 88: Greek, box drawing, NEC row 13
}

int EucJpWeight(unsigned lead, unsigned trail) {
    switch (lead) {
        case 0xA1:
            return kPunctuation;
        case 0xA3:
            return kFullWidthLatin;
        case 0xA4:
        case 0xA5:
            return kKana;
        case 0x8E:  // half-width katakana weigh as in Shift-JIS, where they are single bytes
            return trail <= 0xA5 ? kHalfWidthPunctuation : kHalfWidthKana;
        default:
            break;
    }
    if (lead >= 0xB0 && lead <= 0xCF) return kCommonKanji;
    if (lead >= 0xD0 && lead <= 0xF4) return kRareKanji;
    if (lead >= 0xF5) return kRareExtension;  // rows 89 to 92: the NEC-selected IBM extensions
    return kSymbol;
}

// A reading looks each character up in one table by its first byte and the byte after it,
// built once from the code page's table and the weights above: one load for each character,
// where the tables and the weights' ranges took several branches that text defeats. An entry
// is the character's weight times two plus its length less one (one or two bytes; a byte that
// makes no character is one byte of kNoCharacter), or kTriple at EUC-JP's 0x8F.
using StepTable = std::array<std::int8_t, 65536>;
constexpr int kTriple = -128;

constexpr int Step(int weight, int length) {
    return weight * 2 + length - 1;
}

StepTable MakeSteps(const MultiByteTable& table, bool euc) {
    StepTable steps;
    for (unsigned b = 0; b < 256; ++b) {
        const char16_t s = table.single[b];
        for (unsigned t = 0; t < 256; ++t) {
            int step;
            if (b < 0x80) {
                step = Step(kSymbol, 1);  // ASCII weighs nothing in either reading
            } else if (s == MultiByteTable::kLead3) {
                step = kTriple;
            } else if (s == MultiByteTable::kLead) {
                step = table.pair[b << 8 | t] == MultiByteTable::kInvalid
                           ? Step(kNoCharacter, 1)
                           : Step(euc ? EucJpWeight(b, t) : ShiftJisWeight(b, t), 2);
            } else if (s == MultiByteTable::kInvalid || (s >= 0x80 && s <= 0x9F)) {
                // A C1 control (Shift-JIS 0x80) is no part of text either.
                step = Step(kNoCharacter, 1);
            } else {
                // Half-width katakana: the only single bytes above 0x7F in either table.
                step = Step(b <= 0xA5 ? kHalfWidthPunctuation : kHalfWidthKana, 1);
            }
            steps[b << 8 | t] = static_cast<std::int8_t>(step);
        }
    }
    return steps;
}

// A character the step table does not hold: its weight and length, or length 0 when the end
// of a first part cuts it (no error, and the reading stops there).
struct Character {
    int weight;
    std::size_t length;
};

// EUC-JP's 0x8F and two more bytes (JIS X 0212): rare, so kept out of the loop's code.
[[gnu::noinline]] Character TripleAt(const unsigned char* p, std::size_t i, std::size_t n,
                                     TextExtent extent) {
    if (n - i < 3) {
        // The end cuts one only where the byte after 0x8F could be its second (0xA1 to 0xFE):
        // any other makes no character whatever follows.
        const bool cut = n - i < 2 || (p[i + 1] >= 0xA1 && p[i + 1] <= 0xFE);
        return {kNoCharacter, extent == TextExtent::kFirstPart && cut ? 0u : 1u};
    }
    if (charsets::kEucJpTriple[p[i + 1] << 8 | p[i + 2]] == MultiByteTable::kInvalid)
        return {kNoCharacter, 1};
    return {kRareExtension, 3};
}

struct Reader {
    const StepTable* steps;
    const MultiByteTable* table;
    std::size_t at;   // where its next character starts; the text's end once it has stopped
    std::size_t end;  // it reads the characters that start before this
    Reading r = {};

    void Add(int weight, std::size_t length) {
        r.score += weight;
        r.invalid += weight == kNoCharacter;
        r.multiByte += length > 1;
        at += length;
    }

    // The character at `at`, which has a byte after it.
    void Read(const unsigned char* p, std::size_t n, TextExtent extent) {
        const int step = (*steps)[p[at] << 8 | p[at + 1]];
        if (step != kTriple) return Add(step >> 1, (step & 1) + 1);
        const Character c = TripleAt(p, at, n, extent);
        if (c.length == 0)
            at = n;
        else
            Add(c.weight, c.length);
    }

    // The text's last byte: a character of its own, or a lead whose trail is missing.
    void ReadLast(const unsigned char* p, std::size_t n, TextExtent extent) {
        const unsigned b = p[n - 1];
        const char16_t s = table->single[b];
        if (b < 0x80 || (s != MultiByteTable::kLead && s != MultiByteTable::kLead3)) {
            const int step = (*steps)[b << 8];  // a single byte: the same whatever follows
            Add(step >> 1, 1);
        } else if (extent == TextExtent::kFirstPart) {
            at = n;
        } else {
            Add(kNoCharacter, 1);
        }
    }
};

struct Readings {
    Reading shiftJis, eucJp;
};

// The text is read in parts, each starting at an LF near an even share of the text. An LF is
// never part of a multi-byte character in either code page, so each reading stands at a
// character boundary there whatever came before, and the parts can be read apart and their
// readings added.
constexpr std::size_t kParts = 8;

// Where each part starts, and n after the last; a part with no LF to start at starts at n and
// is empty. None starts at the last byte, so that only the last part reads that.
std::array<std::size_t, kParts + 1> PartStarts(const unsigned char* p, std::size_t n) {
    std::array<std::size_t, kParts + 1> starts;
    starts.fill(n);
    starts[0] = 0;
    for (std::size_t k = 1; k < kParts && starts[k - 1] < n; ++k) {
        const std::size_t from = std::max(k * n / kParts, starts[k - 1] + 1);
        if (from + 1 >= n) break;
        const void* lf = std::memchr(p + from, '\n', n - 1 - from);
        if (!lf) break;
        starts[k] = static_cast<const unsigned char*>(lf) - p;
    }
    return starts;
}

// Both readings of every part in one pass, a character of each at a time: they are
// independent, so the processor works on all of them at once, where one reading alone would
// wait for each character's length before it could look up the next.
Readings ReadShiftJisAndEucJp(const unsigned char* p, std::size_t n, TextExtent extent) {
    static const StepTable shiftJisSteps = MakeSteps(charsets::kShiftJis, false);
    static const StepTable eucJpSteps = MakeSteps(charsets::kEucJp, true);
    const auto starts = PartStarts(p, n);
    std::array<Reader, 2 * kParts> readers = {};
    for (std::size_t k = 0; k < kParts; ++k) {
        // A part ends where the next starts; the last one with text ends at the last byte.
        const std::size_t end = starts[k + 1] < n ? starts[k + 1] : n - 1;
        const std::size_t at = k == 0 ? std::min(SkipAscii(p, 0, n), end) : starts[k];
        readers[2 * k] = {&shiftJisSteps, &charsets::kShiftJis, at, end};
        readers[2 * k + 1] = {&eucJpSteps, &charsets::kEucJp, at, end};
    }
    for (bool reading = true; reading;) {
        reading = false;
        for (Reader& reader : readers) {
            if (reader.at >= reader.end) continue;
            reader.Read(p, n, extent);
            reading = true;
        }
    }
    Readings r;
    for (std::size_t k = 0; k < readers.size(); ++k) {
        if (readers[k].at == n - 1) readers[k].ReadLast(p, n, extent);
        Reading& sum = k % 2 == 0 ? r.shiftJis : r.eucJp;
        sum.invalid += readers[k].r.invalid;
        sum.multiByte += readers[k].r.multiByte;
        sum.score += readers[k].r.score;
    }
    return r;
}

// How much more Japanese the EUC-JP reading must look (in tenths of a kana) to win over a
// Shift-JIS reading that is valid too.
constexpr long kEucMargin = 3;

}  // namespace

int CodePageOfCharsetName(std::string_view name) {
    if (EqualsIgnoringCase(name, "Shift_JIS") || EqualsIgnoringCase(name, "Windows-31J"))
        return kCodePageShiftJis;
    if (EqualsIgnoringCase(name, "UTF-8")) return kCodePageUtf8;
    if (EqualsIgnoringCase(name, "EUC-JP")) return kCodePageEucJp;
    return 0;
}

int DetectCodePage(std::string_view text, TextExtent extent) {
    if (const int named = CharsetFieldCodePage(text, extent); named != 0) return named;
    auto p = reinterpret_cast<const unsigned char*>(text.data());
    const std::size_t n = text.size();
    if (SkipAscii(p, 0, n) == n) return kCodePageShiftJis;

    // Most UTF-8 text needs no other reading; only two-byte letters beyond Latin alone ask
    // whether the text is whole Shift-JIS (half-width katakana) first.
    const Utf8Count utf8 = CountUtf8(p, n, extent);
    const bool utf8Counts = CountsSayUtf8(utf8);
    if (utf8Counts && !utf8.onlyBeyondLatin) return kCodePageUtf8;

    const Readings r = ReadShiftJisAndEucJp(p, n, extent);
    if (utf8Counts && r.shiftJis.invalid > 0) return kCodePageUtf8;
    if (r.eucJp.multiByte == 0) return kCodePageShiftJis;
    if (r.eucJp.invalid == 0 && r.shiftJis.invalid > 0) return kCodePageEucJp;
    if (r.eucJp.score > r.shiftJis.score + kEucMargin) return kCodePageEucJp;
    return kCodePageShiftJis;
}

}  // namespace kowabi
