/*
 * Keeps a document as the codec's UTF-16 text and edits it through two indexes into that text,
 * anchor and caret, which are equal when nothing is selected. Bytes enter and leave through the
 * codec alone. Deletion and insertion both end up in RemoveSelection, after the edit_units
 * functions have picked the bounds where nothing was selected.
 */
#include "platform/codec/edit_buffer.h"

#include <algorithm>

#include "platform/codec/edit_units.h"

namespace kowabi::codec {

void EditBuffer::SetBytes(std::string_view bytes) {
    text_ = codec_.ToEdit(bytes);
    anchor_ = caret_ = 0;
}

void EditBuffer::SetByteSelection(int anchor, int caret) {
    const std::string bytes = Bytes().bytes;
    auto at = [&](int position) {
        if (position < 0) return text_.size();
        return codec_.EditPosition(bytes, static_cast<size_t>(position));
    };
    anchor_ = at(anchor);
    caret_ = at(caret);
}

int EditBuffer::BytePosition(size_t position) const {
    // Encodes the text before the position and counts the bytes, since one unit can take several:
    // in "a\nb", position 2 gives 3, because the break reads back as CR LF.
    return static_cast<int>(
        codec_.FromEdit(std::u16string_view(text_).substr(0, position)).bytes.size());
}

size_t EditBuffer::LineStart(size_t position) const {
    // The search starts one unit back, because a break at the position itself ends this line: in
    // "ab\ncd", 2 gives 0 and 3 gives 3.
    const size_t br = text_.rfind(u'\n', position == 0 ? 0 : position - 1);
    return position == 0 || br == std::u16string::npos ? 0 : br + 1;
}

size_t EditBuffer::LineEnd(size_t position) const {
    const size_t br = text_.find(u'\n', position);
    return br == std::u16string::npos ? text_.size() : br;
}

void EditBuffer::MoveCaret(Move move, bool extend) {
    const size_t from = caret_;
    const bool selected = anchor_ != caret_;
    size_t to = caret_;
    switch (move) {
        case Move::Left:
            // Without Shift, a selection collapses to its start, as in the window's edit.
            to = selected && !extend ? std::min(anchor_, caret_)
                                     : PreviousUnitStart(codec_, text_, caret_);
            break;
        case Move::Right:
            to = selected && !extend ? std::max(anchor_, caret_)
                                     : NextUnitEnd(codec_, text_, caret_);
            break;
        case Move::Home:
            to = LineStart(caret_);
            break;
        case Move::End:
            to = LineEnd(caret_);
            break;
    }
    // SnapCaret tells the direction of the move from the old caret, so a move that would stop
    // inside a mark goes on to its far edge.
    caret_ = SnapCaret(codec_, text_, from, to);
    if (!extend) anchor_ = caret_;
}

void EditBuffer::RemoveSelection() {
    const size_t start = std::min(anchor_, caret_);
    text_.erase(start, std::max(anchor_, caret_) - start);
    anchor_ = caret_ = start;
}

void EditBuffer::Backspace() {
    // The unit to delete becomes the selection; at the start of the text it is empty and nothing
    // is erased.
    if (anchor_ == caret_) anchor_ = BackspaceStart(codec_, text_, caret_);
    RemoveSelection();
}

void EditBuffer::Delete() {
    if (anchor_ == caret_) anchor_ = NextUnitEnd(codec_, text_, caret_);
    RemoveSelection();
}

void EditBuffer::Insert(std::u16string_view text) {
    RemoveSelection();
    // RemoveSelection has left the caret where the selection began, so the new text fills that
    // gap.
    text_.insert(caret_, text);
    caret_ += text.size();
    anchor_ = caret_;
}

std::u16string EditBuffer::SelectedText() const {
    const size_t start = std::min(anchor_, caret_);
    return text_.substr(start, std::max(anchor_, caret_) - start);
}

}  // namespace kowabi::codec
