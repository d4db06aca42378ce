// Finding a text in the document the way a person reads it: ASCII case and the width of
// kana, digits and Latin letters do not count, and a browser's character reference counts as
// the character the window shows for it.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

namespace kowabi {

struct FoundText {
    std::size_t start;  // byte positions in the document
    std::size_t end;
};

// The first match of `needle` (UTF-8) in `text` (bytes of codePage: 932, 65001 or 20932) that
// starts at or after `from` (forward), or the last that ends at or before `from` (backward).
// Half-width katakana match their full-width forms (ｶﾞ matches ガ), full-width ASCII its
// ASCII, and upper-case ASCII its lower case. Nothing when there is none or needle is empty.
std::optional<FoundText> FindText(std::string_view text, int codePage, std::string_view needle,
                                  std::size_t from, bool forward);

}  // namespace kowabi
