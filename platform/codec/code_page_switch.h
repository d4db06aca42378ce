// A document edit shown again in another code page. The bytes stay what they were (the new
// page shows them and reads them back alike), and each character typed that the old page
// could not hold comes back as itself: where the new page holds it, it then reads back as the
// new page's bytes for it; where not, the save asks what to write.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/codec/edit_codec.h"

namespace kowabi::codec {

struct SwitchedEdit {
    std::u16string text;  // the edit's text in the new page
    size_t anchor = 0;    // the selection in it, as edit positions
    size_t caret = 0;
};

// `text` is the edit's text in `from`; `anchorByte` and `caretByte` are byte positions in what
// it reads back as (past the end: the end). In the new text each stands before the same byte,
// or at the start of the character of the new page that holds it.
SwitchedEdit SwitchCodePage(std::u16string_view text, const EditCodec& from, const EditCodec& to,
                            size_t anchorByte, size_t caretByte);

// The byte position, in what `text` reads back as, of an edit position between units.
size_t BytePositionOf(const EditCodec& codec, std::u16string_view text, size_t position);

}  // namespace kowabi::codec
