/*
 * Keeps long lines as runs of text blocks, with a block property recording which breaks are not in
 * the text. Loading goes through the same insertion as pasted text, which passes the marked format
 * and the length limit to the codec's inserter. Reading and position lookup then walk the blocks
 * and count a line break only where the mark is absent.
 */
#include "platform/qt/soft_lines.h"

#include <QTextCursor>

#include "platform/codec/edit_units.h"
#include "platform/qt/edit_codec.h"
#include "platform/qt/mark_objects.h"

namespace kowabi::qt {
namespace {

constexpr int kSoftBreak = QTextFormat::UserProperty + 1;

}  // namespace

bool IsSoft(const QTextBlock& block) {
    return block.blockFormat().boolProperty(kSoftBreak);
}

void LoadWithSoftBreaks(QTextDocument& document, const codec::EditCodec& codec,
                        std::u16string_view text) {
    // Undo is off during the load, so the load cannot be undone, and the earlier setting is put
    // back afterwards.
    const bool undo = document.isUndoRedoEnabled();
    document.setUndoRedoEnabled(false);
    document.clear();
    QTextCursor cursor(&document);
    // One edit for the whole text: the edit's layout then lays out only the blocks it shows,
    // when it shows them.
    cursor.beginEditBlock();
    InsertWithSoftBreaks(cursor, codec, text);
    cursor.endEditBlock();
    document.setUndoRedoEnabled(undo);
}

void InsertWithSoftBreaks(QTextCursor& cursor, const codec::EditCodec& codec,
                          std::u16string_view text) {
    QTextBlockFormat softFormat;
    softFormat.setProperty(kSoftBreak, true);
    InsertCodecText(cursor, codec, text, kSoftLine, softFormat);
}

QString LogicalText(const QTextDocument& document, int start, int end) {
    QString out;
    for (QTextBlock block = document.findBlock(start); block.isValid(); block = block.next()) {
        const int from = block.position();
        if (from > end) break;
        // The block holding start adds no break, since its break lies before the range. One that
        // begins exactly at end still adds its own.
        if (from > start && !IsSoft(block)) out += QLatin1Char('\n');
        AppendCodecText(block, start, end, out);
    }
    return out;
}

QString LogicalText(const QTextDocument& document) {
    return LogicalText(document, 0, document.characterCount());
}

// With hard blocks "ab" and "cd", position 3 passes the first block (3 > 2), counts the break and
// lands at the start of "cd". A position on a soft break gives the end of the earlier piece.
int DocumentPosition(const QTextDocument& document, size_t logical) {
    size_t seen = 0;  // logical units before the block
    for (QTextBlock block = document.firstBlock(); block.isValid(); block = block.next()) {
        if (block != document.firstBlock() && !IsSoft(block)) ++seen;  // its line break
        if (logical < seen) return block.position();
        const QString text =
            LogicalText(document, block.position(), block.position() + block.length() - 1);
        if (logical > seen + static_cast<size_t>(text.size())) {
            seen += static_cast<size_t>(text.size());
            continue;
        }
        return BlockPosition(block, logical - seen);
    }
    return document.characterCount() - 1;
}

void MakeHard(QTextCursor& cursor, const QTextBlock& block) {
    QTextBlockFormat format = block.blockFormat();
    format.clearProperty(kSoftBreak);
    cursor.setPosition(block.position());
    cursor.setBlockFormat(format);
}

}  // namespace kowabi::qt
