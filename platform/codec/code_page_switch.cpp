#include "platform/codec/code_page_switch.h"

#include "platform/codec/edit_marks.h"

namespace kowabi::codec {
namespace {

// The new text is built one run of bytes at a time, each run ended by the "?" of a character
// the old page could not hold. A "?" is a whole character in every page and never part of a
// line break, so a run shows in the new page as it would inside the whole.
class Builder {
  public:
    Builder(const EditCodec& to, std::string_view bytes, size_t anchorByte, size_t caretByte)
        : to_(to), bytes_(bytes), anchorByte_(anchorByte), caretByte_(caretByte) {}

    // The run of bytes [start, end), then the character in place of the "?" at end.
    void Run(size_t end, char32_t c) {
        AppendBytes(end);
        Place(end);
        marks::AppendCodePoint(out_.text, c);
        start_ = end + 1;
    }

    SwitchedEdit Finish() {
        AppendBytes(bytes_.size());
        // Positions past the end, and the end itself.
        if (anchorByte_ >= bytes_.size()) out_.anchor = out_.text.size();
        if (caretByte_ >= bytes_.size()) out_.caret = out_.text.size();
        return std::move(out_);
    }

    size_t Start() const { return start_; }

  private:
    void AppendBytes(size_t end) {
        const std::string_view run = bytes_.substr(start_, end - start_);
        const size_t base = out_.text.size();
        auto at = [&](size_t byte) { return base + to_.EditPosition(run, byte - start_); };
        if (anchorByte_ >= start_ && anchorByte_ < end) out_.anchor = at(anchorByte_);
        if (caretByte_ >= start_ && caretByte_ < end) out_.caret = at(caretByte_);
        out_.text += to_.ToEdit(run);
    }

    // A position on the "?" stands before the character put in its place.
    void Place(size_t byte) {
        if (anchorByte_ == byte) out_.anchor = out_.text.size();
        if (caretByte_ == byte) out_.caret = out_.text.size();
    }

    const EditCodec& to_;
    std::string_view bytes_;
    size_t anchorByte_;
    size_t caretByte_;
    size_t start_ = 0;
    SwitchedEdit out_;
};

}  // namespace

SwitchedEdit SwitchCodePage(std::u16string_view text, const EditCodec& from, const EditCodec& to,
                            size_t anchorByte, size_t caretByte) {
    const ReadBack back = from.FromEdit(text);
    Builder builder(to, back.bytes, anchorByte, caretByte);
    for (const Unheld& u : back.unheld) {
        // Only a "?" of its own, in order, is taken: the bytes are never cut otherwise.
        if (u.at < builder.Start() || u.at >= back.bytes.size() || back.bytes[u.at] != '?')
            continue;
        builder.Run(u.at, u.c);
    }
    return builder.Finish();
}

size_t BytePositionOf(const EditCodec& codec, std::u16string_view text, size_t position) {
    return codec.FromEdit(text.substr(0, position)).bytes.size();
}

}  // namespace kowabi::codec
