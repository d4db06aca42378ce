// Characters a document's code page cannot hold: the edit reads each back as one "?". A save
// may write them instead as decimal HTML numeric character references, which is what a
// browser sends for such a character in a form of that page.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace kowabi {

// Where the "?" of one such character stands in the bytes, and the character.
struct UnheldCharacter {
    size_t at = 0;
    char32_t c = 0;
};
using UnheldCharacters = std::vector<UnheldCharacter>;

// "&#134071;" for U+20BB7.
std::string CharacterReference(char32_t c);

// `bytes` with the "?" of each character replaced by its reference. The list is in the order
// of the bytes; an entry whose offset holds no "?" is left out, so the bytes are never cut.
std::string WithCharacterReferences(std::string_view bytes, const UnheldCharacters& unheld);

// Positions in `bytes` (ascending) as they stand in what WithCharacterReferences writes: each
// moved past the references written for the characters before it.
std::vector<std::size_t> PositionsAfterReferences(const std::vector<int>& positions,
                                                  std::string_view bytes,
                                                  const UnheldCharacters& unheld);

// The character in UTF-8, for a message; a value that is no character gives U+FFFD.
std::string Utf8Of(char32_t c);

}  // namespace kowabi
