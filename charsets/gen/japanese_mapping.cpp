/*
 * Fills the Shift_JIS and EUC-JP tables from the two JIS indexes, trying lead and trail bytes for
 * decoding and walking the pointers for encoding. A pointer links both directions: bytes become a
 * pointer, the pointer looks up a character, and the encoder turns the character's first usable
 * pointer back into bytes. Decoding and encoding write separate arrays of a table. Counterparts
 * come last because they copy finished encoder entries.
 */
#include "charsets/gen/japanese_mapping.h"

#include <optional>

#include "charsets/counterparts.h"

namespace kowabi::charsets {
namespace {

constexpr char16_t kInvalid = MultiByteTable::kInvalid;
constexpr CharBytes kNoBytes = MultiByteTable::kNoBytes;

// Shift_JIS's pointers of the user-defined area, decoded as private use characters.
constexpr size_t kFirstUserPointer = 8836, kLastUserPointer = 10715;
// The NEC-selected copies of the IBM extensions: the encoder writes the IBM rows instead.
constexpr size_t kFirstNecSelected = 8272, kLastNecSelected = 8835;
// EUC-JP's two bytes reach these pointers of jis0208 (94 rows of 94).
constexpr size_t kEucJpPointers = 94 * 94;

bool In(unsigned b, unsigned low, unsigned high) {
    return b >= low && b <= high;
}

// --- Shift_JIS --------------------------------------------------------------------------------

bool IsShiftJisLead(unsigned b) {
    return In(b, 0x81, 0x9F) || In(b, 0xE0, 0xFC);
}

// A lead covers 188 pointers, 63 for trails 0x40 to 0x7E and 125 for 0x80 to 0xFC, so the offset
// grows by one past the unused 0x7F. Leads jump from 0x9F to 0xE0, hence the second lead offset:
// E0 80 gives 31 * 188 + 63 = 5891. The lead must already have passed IsShiftJisLead.
std::optional<size_t> ShiftJisPointer(unsigned lead, unsigned trail) {
    if (!In(trail, 0x40, 0x7E) && !In(trail, 0x80, 0xFC)) return std::nullopt;
    const unsigned offset = trail < 0x7F ? 0x40 : 0x41;
    const unsigned leadOffset = lead < 0xA0 ? 0x81 : 0xC1;
    return (lead - leadOffset) * 188 + trail - offset;
}

// Inverse of ShiftJisPointer: 5891 splits into 31 and 63, the first values to take the larger
// offsets, and gives E0 80 again.
CharBytes ShiftJisBytes(size_t pointer) {
    const size_t lead = pointer / 188, trail = pointer % 188;
    const size_t leadOffset = lead < 0x1F ? 0x81 : 0xC1, offset = trail < 0x3F ? 0x40 : 0x41;
    return static_cast<CharBytes>((lead + leadOffset) << 8 | (trail + offset));
}

void DecodeShiftJis(const JisIndex& jis0208, MultiByteTable& t) {
    t.single.fill(kInvalid);
    t.pair.fill(kInvalid);
    for (unsigned b = 0; b <= 0x80; ++b) t.single[b] = static_cast<char16_t>(b);
    for (unsigned b = 0xA1; b <= 0xDF; ++b) t.single[b] = static_cast<char16_t>(0xFF61 - 0xA1 + b);
    for (unsigned lead = 0; lead < 256; ++lead) {
        if (!IsShiftJisLead(lead)) continue;
        t.single[lead] = MultiByteTable::kLead;
        for (unsigned trail = 0; trail < 256; ++trail) {
            const std::optional<size_t> pointer = ShiftJisPointer(lead, trail);
            if (!pointer) continue;
            char32_t c = jis0208.At(*pointer);
            // The range wins over whatever the index holds there: pointer 8836, bytes F0 40,
            // becomes U+E000, and 10715 becomes U+E757.
            if (In(*pointer, kFirstUserPointer, kLastUserPointer))
                c = 0xE000 - kFirstUserPointer + *pointer;
            if (c != JisIndex::kNone) t.pair[lead << 8 | trail] = static_cast<char16_t>(c);
        }
    }
}

void EncodeShiftJis(const JisIndex& jis0208, MultiByteTable& t) {
    t.encode.fill(kNoBytes);
    // The index Shift_JIS pointer: the first one, leaving out the NEC-selected rows.
    for (size_t pointer = 0; pointer < jis0208.codePoints.size(); ++pointer) {
        const char32_t c = jis0208.At(pointer);
        if (c == JisIndex::kNone || In(pointer, kFirstNecSelected, kLastNecSelected)) continue;
        // Using c as an array position relies on ReadJisIndex having refused code points past the
        // BMP.
        if (t.encode[c] == kNoBytes) t.encode[c] = ShiftJisBytes(pointer);
    }
    // Set after the index so that these single bytes replace any pair the loop chose.
    for (unsigned c = 0; c <= 0x80; ++c) t.encode[c] = static_cast<CharBytes>(c);
    t.encode[0x00A5] = 0x5C;
    t.encode[0x203E] = 0x7E;
    for (unsigned c = 0xFF61; c <= 0xFF9F; ++c)
        t.encode[c] = static_cast<CharBytes>(c - 0xFF61 + 0xA1);
    // Copies the entry the loop made for U+FF0D, so it must follow the loop.
    t.encode[0x2212] = t.encode[0xFF0D];
}

// --- EUC-JP -----------------------------------------------------------------------------------

constexpr unsigned kKanaLead = 0x8E, kJis0212Lead = 0x8F;

// Needs both bytes in 0xA1 to 0xFE: A1 A1 gives 0, and FE FE gives 93 * 94 + 93 = 8835, the last
// below kEucJpPointers.
size_t EucJpPointer(unsigned lead, unsigned trail) {
    return (lead - 0xA1) * 94 + trail - 0xA1;
}

void DecodeEucJp(const JisIndex& jis0208, const JisIndex& jis0212, MultiByteTable& t,
                 std::array<char16_t, 65536>& triple) {
    t.single.fill(kInvalid);
    t.pair.fill(kInvalid);
    triple.fill(kInvalid);
    for (unsigned b = 0; b < 0x80; ++b) t.single[b] = static_cast<char16_t>(b);
    t.single[kKanaLead] = MultiByteTable::kLead;
    t.single[kJis0212Lead] = MultiByteTable::kLead3;
    for (unsigned b = 0xA1; b <= 0xDF; ++b)
        t.pair[kKanaLead << 8 | b] = static_cast<char16_t>(0xFF61 - 0xA1 + b);
    for (unsigned lead = 0xA1; lead <= 0xFE; ++lead) {
        t.single[lead] = MultiByteTable::kLead;
        for (unsigned trail = 0xA1; trail <= 0xFE; ++trail) {
            const unsigned at = lead << 8 | trail;
            // The same two bytes name a pointer in both indexes, so one pass fills pair and, for
            // the form after 0x8F, triple.
            if (const char32_t c = jis0208.At(EucJpPointer(lead, trail)); c != JisIndex::kNone)
                t.pair[at] = static_cast<char16_t>(c);
            if (const char32_t c = jis0212.At(EucJpPointer(lead, trail)); c != JisIndex::kNone)
                triple[at] = static_cast<char16_t>(c);
        }
    }
}

// EUC-JP writes JIS X 0208 only, never JIS X 0212.
bool EncodeEucJp(const JisIndex& jis0208, MultiByteTable& t, std::string& error) {
    t.encode.fill(kNoBytes);
    for (size_t pointer = 0; pointer < jis0208.codePoints.size(); ++pointer) {
        const char32_t c = jis0208.At(pointer);
        if (c == JisIndex::kNone || t.encode[c] != kNoBytes) continue;
        // Pointer 8836 would give the lead 94 + 0xA1 = 0xFF, which DecodeEucJp does not accept.
        // Further copies of an encoded character were skipped above, so only a first pointer can
        // fail here.
        if (pointer >= kEucJpPointers) {
            error = "jis0208: the first pointer of a character is beyond EUC-JP's rows";
            return false;
        }
        t.encode[c] = static_cast<CharBytes>((pointer / 94 + 0xA1) << 8 | (pointer % 94 + 0xA1));
    }
    for (unsigned c = 0; c < 0x80; ++c) t.encode[c] = static_cast<CharBytes>(c);
    t.encode[0x00A5] = 0x5C;
    t.encode[0x203E] = 0x7E;
    for (unsigned c = 0xFF61; c <= 0xFF9F; ++c)
        t.encode[c] = static_cast<CharBytes>(kKanaLead << 8 | (c - 0xFF61 + 0xA1));
    t.encode[0x2212] = t.encode[0xFF0D];
    return true;
}

// ----------------------------------------------------------------------------------------------

void AddCounterparts(MultiByteTable& t) {
    for (const Counterpart& c : kCounterparts) {
        // An entry the encoder made stays. If the page character has no bytes either, the typed
        // one remains kNoBytes.
        if (t.encode[c.typed] == kNoBytes) t.encode[c.typed] = t.encode[c.page];
    }
}

}  // namespace

// The steps refill their arrays from the start, so out may hold anything beforehand. On false the
// Shift_JIS table is complete, but the EUC-JP encoder is only partly filled.
bool BuildJapaneseTables(const JisIndex& jis0208, const JisIndex& jis0212, JapaneseTables& out,
                         std::string& error) {
    DecodeShiftJis(jis0208, out.shiftJis);
    EncodeShiftJis(jis0208, out.shiftJis);
    AddCounterparts(out.shiftJis);
    DecodeEucJp(jis0208, jis0212, out.eucJp, out.eucJpTriple);
    if (!EncodeEucJp(jis0208, out.eucJp, error)) return false;
    AddCounterparts(out.eucJp);
    return true;
}

}  // namespace kowabi::charsets
