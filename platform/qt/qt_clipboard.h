// The desktop's clipboard, given text in a code page: other programs read it as Unicode text,
// and a document edit of the program pastes back the very bytes.
#pragma once

#include <QString>
#include <optional>
#include <string>
#include <string_view>

namespace kowabi::qt {

// The text as other programs read it: each character of the code page as itself, CR LF as
// one line end as is usual here, and a byte that begins no character as U+FFFD.
QString ClipboardUnicode(std::string_view bytes, int codePage);

// Puts `text` on the clipboard, or empties it.
void SetClipboardText(const std::optional<std::string>& text, int codePage);

}  // namespace kowabi::qt
