/*
 * Works an edit of document bytes on top of an EditBuffer. Operations change the buffer first and
 * then reach Sync, which copies its bytes and selection to the control and moves the reading aids
 * along. MakeDocumentEdit must come first, since the others use c.document without checking that
 * it holds a buffer.
 */
#include "platform/headless/headless_document_edit.h"

#include "platform/codec/code_page_switch.h"
#include "platform/codec/edit_units.h"
#include "platform/headless/aid_lines.h"
#include "platform/win_types.h"

namespace kowabi::headless {
namespace {

using Move = codec::EditBuffer::Move;

// The control's text, its selection in bytes and the submission ends it draws follow the edit.
void Sync(ControlState& c) {
    // The old text is kept until both aid lists have been followed; everything edited since the
    // last Sync counts as one change.
    std::string before = std::move(c.text);
    c.text = c.document->Bytes().bytes;
    FollowChange(c.aids.submissionEnds, before, c.text);
    FollowChange(c.aids.valueLines, before, c.text);
    c.selStart = c.document->AnchorByte();
    c.selEnd = c.document->CaretByte();
}

void Copy(const ControlState& c, EditClipboard& clipboard) {
    const std::u16string selected = c.document->SelectedText();
    if (selected.empty()) return;
    clipboard.text = codec::CleanText(c.document->Codec(), selected);
    clipboard.bytes = c.document->SelectedBytes();
    clipboard.codePage = c.document->Codec().CodePage();
}

void Paste(ControlState& c, const EditClipboard& clipboard) {
    // Bytes of the same code page are decoded anew, not taken from the cleaned text; code page 0
    // marks a clipboard with text only.
    if (clipboard.codePage == c.document->Codec().CodePage() && clipboard.codePage != 0) {
        c.document->Insert(c.document->Codec().ToEdit(clipboard.bytes));
    } else {
        c.document->Insert(clipboard.text);
    }
}

}  // namespace

void MakeDocumentEdit(ControlState& c, int codePage, std::string_view bytes) {
    c.document.emplace(codePage);
    SetDocumentText(c, bytes);
}

// An unhandled key returns false without a Sync; Backspace and Delete in a read-only edit change
// nothing but still return true.
bool DocumentKey(ControlState& c, int virtualKey, bool shift, EditClipboard&) {
    codec::EditBuffer& edit = *c.document;
    switch (virtualKey) {
        case VK_LEFT:
            edit.MoveCaret(Move::Left, shift);
            break;
        case VK_RIGHT:
            edit.MoveCaret(Move::Right, shift);
            break;
        case VK_HOME:
            edit.MoveCaret(Move::Home, shift);
            break;
        case VK_END:
            edit.MoveCaret(Move::End, shift);
            break;
        case VK_BACK:
            if (!c.readOnly) edit.Backspace();
            break;
        case VK_DELETE:
            if (!c.readOnly) edit.Delete();
            break;
        default:
            return false;
    }
    Sync(c);
    return true;
}

// Bytes 0x03, 0x18 and 0x16 copy, cut and paste; the text between them is inserted in runs, each
// before the control byte after it acts. Example: "ab", 0x16, "c" inserts "ab" at i = 2, pastes,
// then inserts "c". In a read-only edit 0x18 only copies.
void DocumentType(ControlState& c, std::string_view bytes, EditClipboard& clipboard) {
    codec::EditBuffer& edit = *c.document;
    size_t run = 0;  // the start of the text not yet typed
    auto typeRun = [&](size_t end) {
        if (end > run && !c.readOnly)
            edit.Insert(edit.Codec().ToEdit(bytes.substr(run, end - run)));
    };
    for (size_t i = 0; i < bytes.size(); ++i) {
        const char ch = bytes[i];
        if (ch != 0x18 && ch != 0x03 && ch != 0x16) continue;
        typeRun(i);
        run = i + 1;
        if (ch == 0x03 || ch == 0x18) Copy(c, clipboard);
        if (ch == 0x18 && !c.readOnly) edit.RemoveSelection();
        if (ch == 0x16 && !c.readOnly) Paste(c, clipboard);
    }
    typeRun(bytes.size());
    Sync(c);
}

void SetDocumentText(ControlState& c, std::string_view bytes) {
    c.document->SetBytes(bytes);
    Sync(c);
}

void BlankDocumentBytes(ControlState& c, const std::vector<ByteRange>& ranges) {
    codec::EditBuffer& edit = *c.document;
    // From the last range back, so the byte positions of the ranges before stay true.
    for (auto r = ranges.rbegin(); r != ranges.rend(); ++r) {
        edit.SetByteSelection(r->start, r->end);
        edit.Insert(std::u16string(static_cast<size_t>(r->end - r->start), u' '));
    }
    edit.SetByteSelection(0, 0);
    // Spaces in the place of bytes move no line; a line end blanked joins two lines.
    c.text = c.document->Bytes().bytes;
    // c.text is already the new text here, so Sync finds no change to follow. Left to
    // FollowChange, all the ranges would be one changed span, and positions between them would be
    // lost.
    KeepLineStarts(c.aids.submissionEnds, c.text);
    KeepLineStarts(c.aids.valueLines, c.text);
    Sync(c);
}

void SetDocumentCodePage(ControlState& c, int codePage, bool references) {
    const codec::EditBuffer& old = *c.document;
    const codec::EditCodec to(codePage, references);
    // old refers to the buffer that emplace destroys below, so text, anchor and caret are carried
    // over in next.
    const codec::SwitchedEdit next =
        codec::SwitchCodePage(old.Text(), old.Codec(), to, static_cast<size_t>(old.AnchorByte()),
                              static_cast<size_t>(old.CaretByte()));
    c.document.emplace(codePage, references);
    c.document->Insert(next.text);  // into the empty edit: the text whole, as it was built
    // Positions in next.text become byte positions under the new codec. This call also does the
    // Sync for the whole switch.
    SetDocumentSelection(c, static_cast<int>(codec::BytePositionOf(to, next.text, next.anchor)),
                         static_cast<int>(codec::BytePositionOf(to, next.text, next.caret)));
}

void SetDocumentSelection(ControlState& c, int anchor, int caret) {
    c.document->SetByteSelection(anchor, caret);
    Sync(c);
}

}  // namespace kowabi::headless
