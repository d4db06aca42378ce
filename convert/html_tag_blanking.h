// Blanks HTML markup in place: every byte from a '<' through the next '>' becomes a space.
#pragma once

#include <string>

namespace kowabi {

// Outside a tag a byte stays as it is; '<' and '>' are always blanked, '<' starts a tag and
// '>' ends it, and every byte inside a tag (CR and LF too) is blanked. Brackets do not nest.
// The text keeps its length, and no '<' or '>' is left in it.
void BlankHtmlTagBytes(std::string& text);

}  // namespace kowabi
