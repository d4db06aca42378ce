// Long lines of a document shown in pieces: a line of more than kSoftLine UTF-16 units is
// held as several blocks of the Qt document, split at unit boundaries, and every block after
// such a soft break carries a property saying so. The edit lays out, repaints and reshapes
// one block at a time, so a 28000-byte line costs no more per keystroke, resize or first
// paint than a short one. A soft break is no part of the text: reading, copying and byte
// positions skip it.
#pragma once

#include <QString>
#include <QTextBlock>
#include <QTextDocument>
#include <string_view>

#include "platform/codec/edit_codec.h"

namespace kowabi::qt {

inline constexpr size_t kSoftLine = 1024;

// Whether the break before `block` is soft.
bool IsSoft(const QTextBlock& block);

// Replaces the document's text by the codec's `text` ('\n' between lines), long lines in
// soft pieces, marks as objects (mark_objects.h). Leaves no undo step.
void LoadWithSoftBreaks(QTextDocument& document, const codec::EditCodec& codec,
                        std::u16string_view text);
// Inserts the codec's text at the cursor in the same way, as one edit of the cursor's.
void InsertWithSoftBreaks(QTextCursor& cursor, const codec::EditCodec& codec,
                          std::u16string_view text);

// The codec's text between two document positions, '\n' for each line break and nothing for
// a soft one; each mark gives the text it carries.
QString LogicalText(const QTextDocument& document, int start, int end);
QString LogicalText(const QTextDocument& document);

// The document position of a position in the text as LogicalText gives it (inside a mark:
// the mark's start).
int DocumentPosition(const QTextDocument& document, size_t logical);

// Makes the break before `block` a line break (a break the user typed or pasted).
void MakeHard(QTextCursor& cursor, const QTextBlock& block);

}  // namespace kowabi::qt
