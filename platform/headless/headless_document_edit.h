// The in-memory edit of document bytes: keys, typing and the clipboard as the window
// system's edit takes them, through the same code page boundary and mark units.
#pragma once

#include <string_view>
#include <vector>

#include "platform/headless/headless_backend.h"

namespace kowabi::headless {

// Makes `c` an edit of document bytes in `codePage`, holding `bytes`.
void MakeDocumentEdit(ControlState& c, int codePage, std::string_view bytes);

// The arrows, Home, End (Shift extends the selection), Backspace and Delete. False when the
// key is none of these.
bool DocumentKey(ControlState& c, int virtualKey, bool shift, EditClipboard& clipboard);

// Bytes typed, as the edit of the original platform takes characters: Ctrl+X, Ctrl+C and
// Ctrl+V arrive as the control characters 18, 03 and 16 (cut, copy, paste); everything else
// is text in the control's code page. (Ctrl+Z, 1A, is the window's: it keeps the undo steps.)
void DocumentType(ControlState& c, std::string_view bytes, EditClipboard& clipboard);

// After the class library set the text or the selection (byte positions; inside a
// character clamps to its start).
void SetDocumentText(ControlState& c, std::string_view bytes);
void SetDocumentSelection(ControlState& c, int anchor, int caret);
// Each range of bytes becomes as many spaces; the caret goes to the start.
void BlankDocumentBytes(ControlState& c, const std::vector<ByteRange>& ranges);
// The same bytes shown in another code page, the selection kept at its byte positions.
void SetDocumentCodePage(ControlState& c, int codePage, bool references);

}  // namespace kowabi::headless
