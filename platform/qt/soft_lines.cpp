#include "platform/qt/soft_lines.h"

#include <QTextCursor>

#include "platform/codec/edit_units.h"
#include "platform/qt/edit_codec.h"

namespace kowabi::qt {
namespace {

constexpr int kSoftBreak = QTextFormat::UserProperty + 1;

}  // namespace

bool IsSoft(const QTextBlock& block) {
    return block.blockFormat().boolProperty(kSoftBreak);
}

void LoadWithSoftBreaks(QTextDocument& document, const codec::EditCodec& codec,
                        std::u16string_view text) {
    const bool undo = document.isUndoRedoEnabled();
    document.setUndoRedoEnabled(false);
    document.clear();
    QTextCursor cursor(&document);
    QTextBlockFormat softFormat;
    softFormat.setProperty(kSoftBreak, true);
    // One edit for the whole text: the edit's layout then lays out only the blocks it shows,
    // when it shows them.
    cursor.beginEditBlock();
    size_t piece = 0;  // where the current block's text starts
    for (size_t i = 0; i < text.size();) {
        if (text[i] == u'\n') {
            cursor.insertText(FromView(text.substr(piece, i - piece)));
            cursor.insertBlock(QTextBlockFormat());
            piece = ++i;
            continue;
        }
        if (i - piece >= kSoftLine) {
            cursor.insertText(FromView(text.substr(piece, i - piece)));
            cursor.insertBlock(softFormat);
            piece = i;
        }
        i = codec::NextUnitEnd(codec, text, i);
    }
    cursor.insertText(FromView(text.substr(piece)));
    cursor.endEditBlock();
    document.setUndoRedoEnabled(undo);
}

QString LogicalText(const QTextDocument& document, int start, int end) {
    QString out;
    for (QTextBlock block = document.findBlock(start); block.isValid(); block = block.next()) {
        const int from = block.position();
        if (from > end) break;
        if (from > start && !IsSoft(block)) out += QLatin1Char('\n');
        const QString text = block.text();
        const int a = std::max(start - from, 0);
        const int b = std::min(end - from, static_cast<int>(text.size()));
        if (b > a) out += text.mid(a, b - a);
    }
    return out;
}

QString LogicalText(const QTextDocument& document) {
    return LogicalText(document, 0, document.characterCount());
}

int DocumentPosition(const QTextDocument& document, size_t logical) {
    size_t seen = 0;  // logical units before the block
    for (QTextBlock block = document.firstBlock(); block.isValid(); block = block.next()) {
        if (block != document.firstBlock() && !IsSoft(block)) ++seen;  // its line break
        const auto length = static_cast<size_t>(block.length() - 1);
        if (logical <= seen + length) {
            return block.position() + static_cast<int>(logical >= seen ? logical - seen : 0);
        }
        seen += length;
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
