// The units of an edit's text as the caret, deletion, selection and the clipboard see them:
// a mark (or a marked character) is one unit, so no edit can leave part of one. Positions
// are UTF-16 indexes into the text of one line or of the whole edit.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/codec/edit_codec.h"

namespace kowabi::codec {

struct Span {
    size_t start = 0;
    size_t end = 0;
    bool empty() const { return start == end; }
};

// The mark that holds `position` strictly inside it, or an empty span at `position`.
Span MarkAround(const EditCodec& codec, std::u16string_view text, size_t position);

// Where a caret that moved from `from` to `to` stops: never inside a mark. Moving right it
// goes on to the mark's end, moving left back to its start; a jump (a click) takes the
// nearer edge.
size_t SnapCaret(const EditCodec& codec, std::u16string_view text, size_t from, size_t to);
// The same for a caret at `to` inside `mark` (MarkAround's answer; empty: it stays).
size_t SnapCaret(Span mark, size_t from, size_t to);
// A selection end inside `mark` moves out of it so that the selection takes the whole mark.
size_t SnapAnchor(Span mark, size_t anchor, size_t caret);

// The end of the unit after `position` (the Right arrow, Delete): a mark, or one character
// with the selectors that join it.
size_t NextUnitEnd(const EditCodec& codec, std::u16string_view text, size_t position);
// The start of the unit before `position` (the Left arrow).
size_t PreviousUnitStart(const EditCodec& codec, std::u16string_view text, size_t position);
// What Backspace takes: the mark before `position`, else one code point (as edits do, so a
// character typed with a combining mark can be mended).
size_t BackspaceStart(const EditCodec& codec, std::u16string_view text, size_t position);

// The text as other programs get it: what the edit shows, without the invisible selectors
// that carry the bytes of marks.
std::u16string CleanText(const EditCodec& codec, std::u16string_view text);

}  // namespace kowabi::codec
