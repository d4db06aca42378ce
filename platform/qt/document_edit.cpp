#include "platform/qt/document_edit.h"

#include <QKeyEvent>
#include <QTextBlock>
#include <QTimer>
#include <algorithm>
#include <cstdlib>

#include "platform/codec/code_page_switch.h"
#include "platform/qt/soft_lines.h"

namespace kowabi::qt {
namespace {

// Qt keeps a line break of the document as a paragraph separator; other programs and the
// codec's line breaks are LF.
QString WithLineFeeds(QString text) {
    return text.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
}

}  // namespace

DocumentEdit::DocumentEdit(int codePage, QWidget* parent)
    : QPlainTextEdit(parent), m_codec(codePage) {
    connect(document(), &QTextDocument::contentsChange, this, &DocumentEdit::ContentsChanged);
}

QString DocumentEdit::BytesFormat(int codePage) {
    return QStringLiteral("application/x-kowabi-cp%1-bytes").arg(codePage);
}

void DocumentEdit::SetBytes(std::string_view bytes) {
    m_loading = true;
    LoadWithSoftBreaks(*document(), m_codec.Pure(), m_codec.Pure().ToEdit(bytes));
    // The text went in through a cursor of its own, which took the caret along to the end;
    // a text set anew has the caret at its start, as the headless edit and the system's have.
    moveCursor(QTextCursor::Start);
    m_loading = false;
    m_cut.clear();
}

codec::ReadBack DocumentEdit::Bytes() {
    Repair();
    return m_codec.Read(LogicalText(*document()));
}

void DocumentEdit::SetByteSelection(int anchor, int caret) {
    // The start needs no reading back: the caret goes there after every load.
    std::string bytes;
    if (anchor != 0 || caret != 0) bytes = Bytes().bytes;
    auto at = [&](int position) {
        if (position == 0) return 0;
        const size_t shown = m_codec.Pure().EditPosition(
            bytes, position < 0 ? bytes.size() : static_cast<size_t>(position));
        return DocumentPosition(*document(), shown);
    };
    QTextCursor cursor = textCursor();
    cursor.setPosition(at(anchor));
    cursor.setPosition(at(caret), QTextCursor::KeepAnchor);
    setTextCursor(cursor);
}

int DocumentEdit::BytePosition(int position) const {
    // Marks are whole on both sides of a caret or a selection end, so the text before it
    // reads back as exactly the bytes before it.
    const QString before = LogicalText(*document(), 0, position);
    return static_cast<int>(m_codec.Read(before).bytes.size());
}

void DocumentEdit::SetCodePage(int codePage) {
    if (codePage == m_codec.Pure().CodePage()) return;
    Repair();
    const QTextCursor cursor = textCursor();
    const auto anchor = static_cast<size_t>(BytePosition(cursor.anchor()));
    const auto caret = static_cast<size_t>(BytePosition(cursor.position()));
    // Typed characters the old page could not hold come back as themselves.
    const EditCodec to(codePage);
    const codec::SwitchedEdit next = codec::SwitchCodePage(
        View(LogicalText(*document())), m_codec.Pure(), to.Pure(), anchor, caret);
    m_codec = to;
    m_loading = true;
    LoadWithSoftBreaks(*document(), m_codec.Pure(), next.text);
    m_loading = false;
    m_cut.clear();
    document()->clearUndoRedoStacks();
    QTextCursor moved = textCursor();
    moved.setPosition(DocumentPosition(*document(), next.anchor));
    moved.setPosition(DocumentPosition(*document(), next.caret), QTextCursor::KeepAnchor);
    setTextCursor(moved);
    ensureCursorVisible();
}

codec::Span DocumentEdit::MarkAt(int position) const {
    const QTextBlock block = document()->findBlock(position);
    if (!block.isValid()) return {size_t(position), size_t(position)};
    const QString text = block.text();
    const auto local = static_cast<size_t>(position - block.position());
    const codec::Span mark = codec::MarkAround(m_codec.Pure(), View(text), local);
    const auto base = static_cast<size_t>(block.position());
    return {mark.start + base, mark.end + base};
}

void DocumentEdit::SnapCursor(int from) {
    QTextCursor cursor = textCursor();
    const int position = cursor.position();
    const int anchor = cursor.anchor();
    const auto caret = static_cast<int>(codec::SnapCaret(MarkAt(position), from, position));
    const int newAnchor = anchor == position
                              ? caret
                              : static_cast<int>(codec::SnapAnchor(MarkAt(anchor), anchor, caret));
    if (caret == position && newAnchor == anchor) return;
    cursor.setPosition(newAnchor);
    cursor.setPosition(caret, QTextCursor::KeepAnchor);
    setTextCursor(cursor);
}

bool DocumentEdit::event(QEvent* e) {
    const QTextCursor before = textCursor();
    const bool used = QPlainTextEdit::event(e);
    Repair();
    const QTextCursor after = textCursor();
    if (after.position() != before.position() || after.anchor() != before.anchor())
        SnapCursor(before.position());
    return used;
}

bool DocumentEdit::viewportEvent(QEvent* e) {
    // Mouse presses, drags and drops arrive at the viewport.
    const QTextCursor before = textCursor();
    const bool used = QPlainTextEdit::viewportEvent(e);
    Repair();
    const QTextCursor after = textCursor();
    if (after.position() != before.position() || after.anchor() != before.anchor())
        SnapCursor(before.position());
    return used;
}

bool DocumentEdit::RemoveUnit(bool before) {
    QTextCursor cursor = textCursor();
    if (cursor.hasSelection() || isReadOnly()) return false;
    const QTextBlock block = cursor.block();
    const QString text = block.text();
    const auto local = static_cast<size_t>(cursor.position() - block.position());
    size_t start = local;
    size_t end = local;
    if (before) {
        start = codec::BackspaceStart(m_codec.Pure(), View(text), local);
        if (start == local || m_codec.Pure().MarkLength(View(text), start) != local - start)
            return false;
    } else {
        if (local >= static_cast<size_t>(text.size())) return false;
        const size_t length = m_codec.Pure().MarkLength(View(text), local);
        if (length == 0) return false;
        end = local + length;
    }
    cursor.setPosition(block.position() + static_cast<int>(start));
    cursor.setPosition(block.position() + static_cast<int>(end), QTextCursor::KeepAnchor);
    cursor.removeSelectedText();
    setTextCursor(cursor);
    return true;
}

bool DocumentEdit::RemoveAcrossSoftBreak(bool before) {
    QTextCursor cursor = textCursor();
    if (cursor.hasSelection() || isReadOnly()) return false;
    const QTextBlock block = cursor.block();
    if (before) {
        const QTextBlock previous = block.previous();
        if (cursor.positionInBlock() != 0 || !IsSoft(block) || !previous.isValid()) return false;
        const QString text = previous.text();
        const size_t start = codec::BackspaceStart(m_codec.Pure(), View(text), text.size());
        cursor.setPosition(previous.position() + static_cast<int>(start), QTextCursor::KeepAnchor);
    } else {
        const QTextBlock next = block.next();
        if (cursor.positionInBlock() != block.length() - 1 || !next.isValid() || !IsSoft(next))
            return false;
        const QString text = next.text();
        const size_t end = codec::NextUnitEnd(m_codec.Pure(), View(text), 0);
        cursor.setPosition(next.position() + static_cast<int>(end), QTextCursor::KeepAnchor);
    }
    cursor.removeSelectedText();
    setTextCursor(cursor);
    return true;
}

bool DocumentEdit::AtSoftBreak(int position) const {
    const QTextBlock block = document()->findBlock(position);
    if (position == block.position() && IsSoft(block)) return true;
    return position == block.position() + block.length() - 1 && IsSoft(block.next());
}

void DocumentEdit::keyPressEvent(QKeyEvent* e) {
    // A chord with Alt belongs to the menus or to nobody: it never types into the document,
    // as in any edit of the desktop. (AltGr arrives as a key of its own, not as Alt.)
    if ((e->modifiers() & Qt::AltModifier) && !e->text().isEmpty() && e->text()[0].isPrint()) {
        e->ignore();
        return;
    }
    // Qt's Backspace takes one code point: of a mark, only its last selector.
    const bool plain = (e->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    if (plain && e->key() == Qt::Key_Backspace && (RemoveUnit(true) || RemoveAcrossSoftBreak(true)))
        return;
    if (plain && e->key() == Qt::Key_Delete && (RemoveUnit(false) || RemoveAcrossSoftBreak(false)))
        return;
    const int before = textCursor().position();
    QPlainTextEdit::keyPressEvent(e);
    // A soft break is no character: an arrow that only stepped over one steps on.
    const int after = textCursor().position();
    const bool arrow = e->key() == Qt::Key_Left || e->key() == Qt::Key_Right;
    if (arrow && std::abs(after - before) == 1 && AtSoftBreak(before) && AtSoftBreak(after) &&
        document()->findBlock(before) != document()->findBlock(after))
        QPlainTextEdit::keyPressEvent(e);
}

void DocumentEdit::ContentsChanged(int position, int removed, int added) {
    const QString old = m_shadow;
    m_shadow = document()->toRawText();
    if (m_repairing || m_loading) return;
    // Qt may count the document's final separator in a change; clamp to the text.
    position = std::clamp(position, 0, static_cast<int>(old.size()));
    int removedEnd = std::min(position + removed, static_cast<int>(old.size()));
    const int delta = static_cast<int>(m_shadow.size() - old.size());
    // Qt may report a wider range than what changed (an input method's commit: the whole
    // block): narrow a replacement to the characters that differ.
    const int common = std::min(removedEnd - position, removedEnd - position + delta);
    int same = 0;
    while (same < common && old[position + same] == m_shadow[position + same]) ++same;
    position += same;
    int tail = 0;
    while (tail < common - same &&
           old[removedEnd - 1 - tail] == m_shadow[removedEnd + delta - 1 - tail])
        ++tail;
    removedEnd -= tail;
    removed = removedEnd - position;
    const int addedEnd = removedEnd + delta;           // the end of the new text, in positions now
    if (removed == 0 && addedEnd == position) return;  // formats only
    (void)added;

    // Pending pieces after the change move with it; pieces it touched are gone.
    std::erase_if(m_cut, [&](const Piece& p) { return p.end > position && p.start < removedEnd; });
    for (Piece& p : m_cut) {
        if (p.start >= removedEnd) {
            p.start += delta;
            p.end += delta;
            if (p.moveTo >= 0) p.moveTo += delta;
        }
    }

    // A break the user typed or pasted is a line break, even where the edit split a long
    // line (a new block takes the format of the block it was split from).
    for (QTextBlock b = document()->findBlock(position); b.isValid() && b.position() <= addedEnd;
         b = b.next()) {
        if (b.position() > position && IsSoft(b))
            m_cut.push_back({b.position(), b.position(), kHarden});
    }

    const std::u16string_view before = View(old);
    const codec::Span left =
        codec::MarkAround(m_codec.Pure(), before, static_cast<size_t>(position));
    const codec::Span right =
        codec::MarkAround(m_codec.Pure(), before, static_cast<size_t>(removedEnd));
    if (!left.empty() && removed == 0) {
        // Text put inside a mark: the mark stays whole, after the new text.
        m_cut.push_back({static_cast<int>(left.start), position, addedEnd});
    } else {
        // A mark cut goes whole: what is left of it is removed too.
        if (!left.empty()) m_cut.push_back({static_cast<int>(left.start), position, -1});
        if (!right.empty()) {
            const int rest = static_cast<int>(right.end) - removedEnd;
            m_cut.push_back({addedEnd, addedEnd + rest, -1});
        }
    }
    if (!m_cut.empty()) QTimer::singleShot(0, this, &DocumentEdit::Repair);
}

void DocumentEdit::Repair() {
    if (m_cut.empty() || m_repairing) return;
    std::vector<Piece> pieces;
    pieces.swap(m_cut);
    std::sort(pieces.begin(), pieces.end(),
              [](const Piece& a, const Piece& b) { return a.start > b.start; });
    m_repairing = true;
    QTextCursor cursor(document());
    // One step with the edit that cut the mark, so undo brings the mark back whole.
    cursor.joinPreviousEditBlock();
    for (const Piece& p : pieces) {
        if (p.moveTo == kHarden) {
            const QTextBlock block = document()->findBlock(p.start);
            if (block.position() == p.start) MakeHard(cursor, block);
            continue;
        }
        cursor.setPosition(p.start);
        cursor.setPosition(p.end, QTextCursor::KeepAnchor);
        const QString piece = cursor.selectedText();
        if (p.moveTo >= 0) {
            QTextCursor at(document());
            at.setPosition(p.moveTo);
            at.insertText(piece);
        }
        cursor.removeSelectedText();
    }
    cursor.endEditBlock();
    m_repairing = false;
}

QString DocumentEdit::SelectedText(const QTextCursor& cursor) const {
    // A selection takes every mark it touches whole.
    const int start = static_cast<int>(MarkAt(cursor.selectionStart()).start);
    const codec::Span last = MarkAt(cursor.selectionEnd());
    const int end = static_cast<int>(last.empty() ? last.start : last.end);
    return LogicalText(*document(), start, end);
}

QMimeData* DocumentEdit::createMimeDataFromSelection() const {
    const QString raw = SelectedText(textCursor());
    auto* data = new QMimeData;
    // Other programs get what the edit shows, without the selectors; this program takes
    // the exact bytes beside it.
    data->setText(WithLineFeeds(FromView(codec::CleanText(m_codec.Pure(), View(raw)))));
    const std::string bytes = m_codec.Read(raw).bytes;
    data->setData(BytesFormat(m_codec.Pure().CodePage()),
                  QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size())));
    return data;
}

bool DocumentEdit::canInsertFromMimeData(const QMimeData* source) const {
    return source->hasFormat(BytesFormat(m_codec.Pure().CodePage())) ||
           QPlainTextEdit::canInsertFromMimeData(source);
}

void DocumentEdit::insertFromMimeData(const QMimeData* source) {
    QTextCursor cursor = textCursor();
    // Pasted or dropped text goes beside a mark, never into it.
    if (!cursor.hasSelection()) {
        const codec::Span mark = MarkAt(cursor.position());
        if (!mark.empty()) {
            const int p = cursor.position();
            cursor.setPosition(p - static_cast<int>(mark.start) <= static_cast<int>(mark.end) - p
                                   ? static_cast<int>(mark.start)
                                   : static_cast<int>(mark.end));
        }
    }
    const QString format = BytesFormat(m_codec.Pure().CodePage());
    if (source->hasFormat(format)) {
        const QByteArray bytes = source->data(format);
        cursor.insertText(m_codec.ToEdit(std::string_view(bytes.constData(), bytes.size())));
    } else if (source->hasText()) {
        QString text = source->text();
        text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        cursor.insertText(text);
    } else {
        setTextCursor(cursor);
        QPlainTextEdit::insertFromMimeData(source);
        return;
    }
    setTextCursor(cursor);
    ensureCursorVisible();
}

}  // namespace kowabi::qt
