#include "platform/qt/document_edit.h"

#include <QKeyEvent>
#include <QTextBlock>
#include <QTimer>
#include <algorithm>
#include <cstdlib>

#include "platform/codec/code_page_switch.h"
#include "platform/qt/mark_objects.h"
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
    // Made here, when every member is: a new child is an event the edit handles.
    m_marks = new MarkObjects(this);
    m_marks->Register(*document());
    connect(document(), &QTextDocument::contentsChange, this, &DocumentEdit::ContentsChanged);
}

QString DocumentEdit::BytesFormat(int codePage) {
    return QStringLiteral("application/x-kowabi-cp%1-bytes").arg(codePage);
}

QString DocumentEdit::EditTextFormat(int codePage) {
    return QStringLiteral("application/x-kowabi-cp%1-edit").arg(codePage);
}

void DocumentEdit::SetBytes(std::string_view bytes) {
    // A text set anew has the caret at its start, as the headless edit and the system's have.
    Load(m_codec.Pure().ToEdit(bytes));
    m_hardened.clear();
    SetReadingAids({});
}

void DocumentEdit::Load(std::u16string_view text) {
    m_loading = true;
    // No caret while the text goes in through a cursor of its own, as in Qt's own setPlainText.
    // A caret or selection carried along would have to come back, and Qt repaints where it
    // was by laying out the blocks from the top down to it, up to three screens of them.
    setTextCursor(QTextCursor());
    LoadWithSoftBreaks(*document(), m_codec.Pure(), text);
    setTextCursor(QTextCursor(document()));
    m_loading = false;
}

codec::ReadBack DocumentEdit::Bytes() {
    Harden();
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

void DocumentEdit::SetCodePage(int codePage, bool references) {
    const EditCodec to(codePage, references);
    if (codePage == m_codec.Pure().CodePage() &&
        to.Pure().References() == m_codec.Pure().References())
        return;
    Harden();
    const std::vector<std::pair<int, int>> marks = LineMarks();
    const QTextCursor cursor = textCursor();
    const auto anchor = static_cast<size_t>(BytePosition(cursor.anchor()));
    const auto caret = static_cast<size_t>(BytePosition(cursor.position()));
    // Typed characters the old page could not hold come back as themselves.
    const codec::SwitchedEdit next = codec::SwitchCodePage(
        View(LogicalText(*document())), m_codec.Pure(), to.Pure(), anchor, caret);
    m_codec = to;
    Load(next.text);
    m_hardened.clear();
    document()->clearUndoRedoStacks();
    QTextCursor moved = textCursor();
    moved.setPosition(DocumentPosition(*document(), next.anchor));
    moved.setPosition(DocumentPosition(*document(), next.caret), QTextCursor::KeepAnchor);
    setTextCursor(moved);
    ensureCursorVisible();
    // The same lines, though typed characters may take other bytes in the new page.
    RestoreLineMarks(marks);
    ForgetUndoSteps();
}

bool DocumentEdit::event(QEvent* e) {
    const bool used = QPlainTextEdit::event(e);
    Harden();
    return used;
}

bool DocumentEdit::viewportEvent(QEvent* e) {
    // Mouse presses, drags and drops arrive at the viewport.
    const bool used = QPlainTextEdit::viewportEvent(e);
    Harden();
    return used;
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
    // A mark is one character to Qt; a soft break is none, so Backspace and Delete take the
    // unit beyond it.
    const bool plain = (e->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    if (plain && e->key() == Qt::Key_Backspace && RemoveAcrossSoftBreak(true)) return;
    if (plain && e->key() == Qt::Key_Delete && RemoveAcrossSoftBreak(false)) return;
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
    (void)removed;
    if (m_repairing || m_loading) return;
    // A break the user typed or pasted is a line break, even where the edit split a long
    // line (a new block takes the format of the block it was split from).
    const int end = position + added;
    for (QTextBlock b = document()->findBlock(position); b.isValid() && b.position() <= end;
         b = b.next()) {
        if (b.position() > position && IsSoft(b)) m_hardened.push_back(b.position());
    }
    if (!m_hardened.empty()) QTimer::singleShot(0, this, &DocumentEdit::Harden);
    FollowUndoSteps();
}

void DocumentEdit::Harden() {
    if (m_hardened.empty() || m_repairing) return;
    std::vector<int> starts;
    starts.swap(m_hardened);
    m_repairing = true;
    QTextCursor cursor(document());
    // One step with the edit that made the break, so undo takes both.
    cursor.joinPreviousEditBlock();
    for (const int start : starts) {
        const QTextBlock block = document()->findBlock(start);
        if (block.position() == start && IsSoft(block)) MakeHard(cursor, block);
    }
    cursor.endEditBlock();
    m_repairing = false;
    FollowUndoSteps();
}

QString DocumentEdit::SelectedText(const QTextCursor& cursor) const {
    return LogicalText(*document(), cursor.selectionStart(), cursor.selectionEnd());
}

std::u16string DocumentEdit::ShownText() const {
    return codec::CleanText(m_codec.Pure(), View(LogicalText(*document())));
}

QMimeData* DocumentEdit::createMimeDataFromSelection() const {
    const QString raw = SelectedText(textCursor());
    auto* data = new QMimeData;
    // Other programs get what the edit shows, the marks' glyphs without their carriers; this
    // program takes the exact bytes beside it.
    data->setText(WithLineFeeds(FromView(codec::CleanText(m_codec.Pure(), View(raw)))));
    const codec::ReadBack back = m_codec.Read(raw);
    data->setData(BytesFormat(m_codec.Pure().CodePage()),
                  QByteArray(back.bytes.data(), static_cast<qsizetype>(back.bytes.size())));
    // Characters typed that the page cannot hold have no bytes yet: the edit's own text
    // carries them, with the marks, to an edit of the same page.
    if (!back.unheld.empty()) {
        data->setData(EditTextFormat(m_codec.Pure().CodePage()),
                      QByteArray(reinterpret_cast<const char*>(raw.utf16()), raw.size() * 2));
    }
    return data;
}

bool DocumentEdit::canInsertFromMimeData(const QMimeData* source) const {
    return source->hasFormat(BytesFormat(m_codec.Pure().CodePage())) ||
           QPlainTextEdit::canInsertFromMimeData(source);
}

void DocumentEdit::insertFromMimeData(const QMimeData* source) {
    QTextCursor cursor = textCursor();
    const QString format = BytesFormat(m_codec.Pure().CodePage());
    const QString editFormat = EditTextFormat(m_codec.Pure().CodePage());
    QString text;
    if (source->hasFormat(editFormat)) {
        const QByteArray units = source->data(editFormat);
        text = QString(reinterpret_cast<const QChar*>(units.constData()), units.size() / 2);
    } else if (source->hasFormat(format)) {
        const QByteArray bytes = source->data(format);
        text = m_codec.ToEdit(std::string_view(bytes.constData(), bytes.size()));
    } else if (source->hasText()) {
        text = source->text();
        text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    } else {
        QPlainTextEdit::insertFromMimeData(source);
        return;
    }
    // Marks go in as objects, and a long line in soft pieces as a load's do, so a pasted
    // megabyte on one line lays out a piece at a time.
    // Its soft breaks are the writer's own, and its line breaks hard already: nothing for the
    // change handler to harden (the document reports the change when the edit block ends).
    m_loading = true;
    cursor.beginEditBlock();
    cursor.removeSelectedText();
    InsertWithSoftBreaks(cursor, m_codec.Pure(), View(text));
    cursor.endEditBlock();
    m_loading = false;
    FollowUndoSteps();
    setTextCursor(cursor);
    ensureCursorVisible();
}

}  // namespace kowabi::qt
