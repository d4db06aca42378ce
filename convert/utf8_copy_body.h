#pragma once

// What the kernels of CopyValidUtf8 share. A vector kernel checks a block of positions at once
// by the pairs of bytes each forms with the byte before it: three table lookups, by the high and
// the low nibble of the byte before and the high nibble of the byte itself, each give the
// errors that nibble allows, and the errors all three allow are those of the pair. A
// continuation byte after a continuation byte is an error unless the byte two or three before
// is the lead of a sequence that long, which flips that one error off. A sequence that the end
// of a block cuts is checked with the next block; the bytes past the last whole block go
// through the scalar rule, from the start of the sequence the block's end cut.

#include <cstddef>
#include <cstdint>

namespace kowabi::utf8_copy {

// An error of a pair of bytes (the one before, the one at a position), one bit each.
enum : std::uint8_t {
    kTooShort = 1 << 0,   // a lead, then no continuation byte
    kTooLong = 1 << 1,    // ASCII, then a continuation byte
    kOverlong3 = 1 << 2,  // E0 80-9F
    kTooLarge = 1 << 3,   // F4 90-BF, F5-FF 90-BF
    kSurrogate = 1 << 4,  // ED A0-BF
    kOverlong2 = 1 << 5,  // C0 or C1, then a continuation byte
    kOverlong4 = 1 << 6,  // F0 80-8F, and F5-FF 80-8F
    kTwoConts = 1 << 7,   // a continuation byte after one: right only inside a long sequence
};

constexpr std::uint8_t kCommon = kTooShort | kTooLong | kTwoConts;

// By the high nibble of the byte before.
inline constexpr std::uint8_t kBeforeHigh[16] = {kTooLong,
                                                 kTooLong,
                                                 kTooLong,
                                                 kTooLong,
                                                 kTooLong,
                                                 kTooLong,
                                                 kTooLong,
                                                 kTooLong,
                                                 kTwoConts,
                                                 kTwoConts,
                                                 kTwoConts,
                                                 kTwoConts,
                                                 kTooShort | kOverlong2,
                                                 kTooShort,
                                                 kTooShort | kOverlong3 | kSurrogate,
                                                 kTooShort | kTooLarge | kOverlong4};
// By the low nibble of the byte before.
inline constexpr std::uint8_t kBeforeLow[16] = {kCommon | kOverlong3 | kOverlong2 | kOverlong4,
                                                kCommon | kOverlong2,
                                                kCommon,
                                                kCommon,
                                                kCommon | kTooLarge,
                                                kCommon | kTooLarge | kOverlong4,
                                                kCommon | kTooLarge | kOverlong4,
                                                kCommon | kTooLarge | kOverlong4,
                                                kCommon | kTooLarge | kOverlong4,
                                                kCommon | kTooLarge | kOverlong4,
                                                kCommon | kTooLarge | kOverlong4,
                                                kCommon | kTooLarge | kOverlong4,
                                                kCommon | kTooLarge | kOverlong4,
                                                kCommon | kTooLarge | kOverlong4 | kSurrogate,
                                                kCommon | kTooLarge | kOverlong4,
                                                kCommon | kTooLarge | kOverlong4};
// By the high nibble of the byte itself.
inline constexpr std::uint8_t kAtHigh[16] = {
    kTooShort,
    kTooShort,
    kTooShort,
    kTooShort,
    kTooShort,
    kTooShort,
    kTooShort,
    kTooShort,
    kTooLong | kTwoConts | kOverlong3 | kOverlong2 | kOverlong4,
    kTooLong | kTwoConts | kOverlong3 | kOverlong2 | kTooLarge,
    kTooLong | kTwoConts | kOverlong2 | kTooLarge | kSurrogate,
    kTooLong | kTwoConts | kOverlong2 | kTooLarge | kSurrogate,
    kTooShort,
    kTooShort,
    kTooShort,
    kTooShort};

// Subtracted (saturating) from the byte two and three before: the top bit stays set exactly
// when it leads a sequence of three or more, or of four.
constexpr std::uint8_t kThreeLeadBias = 0xE0 - 0x80;
constexpr std::uint8_t kFourLeadBias = 0xF0 - 0x80;

// Whether the blocks before `at` end inside a sequence: a lead among their last three bytes
// that needs more than they hold. at >= 3.
inline bool EndsInsideSequence(const unsigned char* at) {
    return at[-1] >= 0xC0 || at[-2] >= 0xE0 || at[-3] >= 0xF0;
}

// Where the sequence holding byte at - 1 starts, or at when it ends there; the bytes before at
// are valid. at is 0 or at least 3 bytes from the start.
inline std::size_t SequenceStart(const unsigned char* p, std::size_t at) {
    if (at == 0) return 0;
    if (p[at - 1] >= 0xC0) return at - 1;
    if (p[at - 2] >= 0xE0) return at - 2;
    if (p[at - 3] >= 0xF0) return at - 3;
    return at;
}

// The scalar rule from `from`, which starts a sequence: copies on while the bytes are valid and
// returns where that stops.
std::size_t CopyScalar(const unsigned char* p, std::size_t from, std::size_t n, char* out);

#if defined(__x86_64__) || defined(__i386__)
std::size_t CopySsse3(const unsigned char* p, std::size_t n, char* out);
std::size_t CopyAvx2(const unsigned char* p, std::size_t n, char* out);
std::size_t CopyAvx512(const unsigned char* p, std::size_t n, char* out);
#endif

}  // namespace kowabi::utf8_copy
