// An edit's text, caret and selection, edited as the keys of a real edit do, with marks as
// units (edit_units.h). The in-memory backend's document edit is one of these, so it holds
// the same text as the window system's edit and reads back the same bytes.
#pragma once

#include <string>
#include <string_view>

#include "platform/codec/edit_codec.h"

namespace kowabi::codec {

class EditBuffer {
  public:
    explicit EditBuffer(int codePage, bool references = false) : codec_(codePage, references) {}

    enum class Move { Left, Right, Home, End };

    void SetBytes(std::string_view bytes);  // the caret goes to the start
    ReadBack Bytes() const { return codec_.FromEdit(text_); }
    const std::u16string& Text() const { return text_; }

    // Byte positions of Bytes(); a position inside a character clamps to its start, -1 or
    // one past the end means the end. The caret goes to `caret`.
    void SetByteSelection(int anchor, int caret);
    int AnchorByte() const { return BytePosition(anchor_); }
    int CaretByte() const { return BytePosition(caret_); }
    size_t Anchor() const { return anchor_; }
    size_t Caret() const { return caret_; }

    // The arrows and Home/End, with Shift held or not (Home/End: of the line).
    void MoveCaret(Move move, bool extend);
    void Backspace();
    void Delete();
    // Text typed or pasted: it takes the place of the selection.
    void Insert(std::u16string_view text);
    // The selection as the edit's text, and as the bytes it reads back as.
    std::u16string SelectedText() const;
    std::string SelectedBytes() const { return codec_.FromEdit(SelectedText()).bytes; }
    void RemoveSelection();

    const EditCodec& Codec() const { return codec_; }

  private:
    int BytePosition(size_t position) const;
    size_t LineStart(size_t position) const;
    size_t LineEnd(size_t position) const;

    EditCodec codec_;
    std::u16string text_;
    size_t anchor_ = 0;
    size_t caret_ = 0;
};

}  // namespace kowabi::codec
