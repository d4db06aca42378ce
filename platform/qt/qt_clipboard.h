// The desktop's clipboard, given text in a code page: other programs read it as Unicode text,
// and a document edit of the program pastes back the very bytes.
#pragma once

#include <QString>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/backend.h"

namespace kowabi::qt {

// The text as other programs read it: each character of the code page as itself, CR LF as
// one line end as is usual here, a byte that begins no character as U+FFFD, and the "?" of
// each character in `unheld` as that character, and with `references` the references a
// browser made for characters the page cannot hold as those characters.
QString ClipboardUnicode(std::string_view bytes, int codePage, const UnheldCharacters& unheld = {},
                         bool references = false);

// Puts `text` on the clipboard, or empties it.
void SetClipboardText(const std::optional<std::string>& text, int codePage,
                      const UnheldCharacters& unheld, bool references);

}  // namespace kowabi::qt
