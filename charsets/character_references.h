// Decimal character references that a browser writes in a form for characters the form's
// code page cannot hold ("&#134071;" for 𠮷): a run of them that makes one character or one
// sequence (an emoji with its joiners, selectors, skin tones, tags or keycap; a flag) shows
// as that, one unit carrying its bytes. Hexadecimal references and references to characters
// the page holds are never made by a browser, so a person typed them: they stay text.
#pragma once

#include <cstddef>
#include <string>

namespace kowabi::charsets {

struct MultiByteTable;

// The most bytes one run of references takes, and the most references in it.
inline constexpr size_t kMostReferenceBytes = 128;
inline constexpr size_t kMostReferences = 16;

// The value of the decimal reference "&#N;" (1 to 7 digits) at p and its length in bytes, or
// 0 when none starts there.
size_t DecimalReference(const unsigned char* p, const unsigned char* end, char32_t* c);

// Whether a reference to c is one a browser makes for the page: a character that is no
// control, that an edit can show as itself, and that the browsers' encoder for the page has
// no bytes for (a counterpart, counterparts.h, included).
bool BrowserReference(const MultiByteTable& page, char32_t c);

// The run of browser references at p that shows as one unit: its length in bytes (0: none)
// and its characters appended to `shown`.
size_t ReferenceRun(const MultiByteTable& page, const unsigned char* p, const unsigned char* end,
                    std::u32string* shown);

}  // namespace kowabi::charsets
