// Reading aids of the document edit, drawn over the text and never part of it: field names in
// a quieter colour through the edit's extra selections (which change no format of the
// document, so no change is reported, no undo step made and no soft break touched), and the
// rules between submissions painted over the blocks they start. Both are worked out for the
// visible blocks only, at each paint, so a long document costs no more than a short one.
#include <QPaintEvent>
#include <QPainter>
#include <QTextBlock>
#include <algorithm>

#include "platform/qt/document_edit.h"
#include "platform/qt/soft_lines.h"

namespace kowabi::qt {
namespace {

// The block a submission starts at carries this; a block joined to the one before it is
// gone, and its mark with it.
class SubmissionStart : public QTextBlockUserData {};

bool StartsSubmission(const QTextBlock& block) {
    return dynamic_cast<SubmissionStart*>(block.userData()) != nullptr;
}

// A colour between the text's and the background's, so it follows a light or a dark theme.
QColor Between(const QColor& text, const QColor& base, double towardBase) {
    const auto mix = [towardBase](int a, int b) {
        return static_cast<int>(a + (b - a) * towardBase + 0.5);
    };
    return QColor(mix(text.red(), base.red()), mix(text.green(), base.green()),
                  mix(text.blue(), base.blue()));
}

}  // namespace

ByteRange DocumentEdit::ByteSelection() {
    Harden();
    const QTextCursor cursor = textCursor();
    return {BytePosition(cursor.selectionStart()), BytePosition(cursor.selectionEnd())};
}

std::vector<std::pair<QTextBlock, int>> DocumentEdit::LineStarts() const {
    std::vector<std::pair<QTextBlock, int>> starts;
    int bytes = 0;
    for (QTextBlock line = document()->firstBlock(); line.isValid();) {
        starts.emplace_back(line, bytes);
        QTextBlock next = line.next();
        while (next.isValid() && IsSoft(next)) next = next.next();
        if (!next.isValid()) break;
        // The line's text and its line break.
        const QString text = LogicalText(*document(), line.position(), next.position());
        bytes += static_cast<int>(m_codec.Read(text).bytes.size());
        line = next;
    }
    return starts;
}

void DocumentEdit::MarkSubmissionStarts(const std::vector<int>& ends) {
    for (auto& [line, bytes] : LineStarts()) {
        // A mark on the last line when it is empty would rule off nothing.
        const bool lastAndEmpty = line.length() == 1 && !line.next().isValid();
        if (bytes > 0 && !lastAndEmpty && std::binary_search(ends.begin(), ends.end(), bytes)) {
            line.setUserData(new SubmissionStart);
        } else if (StartsSubmission(line)) {
            line.setUserData(nullptr);
        }
    }
}

std::vector<int> DocumentEdit::MarkedLines() const {
    std::vector<int> lines;
    int line = 0;
    for (QTextBlock block = document()->firstBlock(); block.isValid(); block = block.next()) {
        if (IsSoft(block)) continue;
        if (StartsSubmission(block)) lines.push_back(line);
        ++line;
    }
    return lines;
}

void DocumentEdit::MarkLines(const std::vector<int>& lines) {
    int line = 0;
    auto next = lines.begin();
    for (QTextBlock block = document()->firstBlock(); block.isValid() && next != lines.end();
         block = block.next()) {
        if (IsSoft(block)) continue;
        if (line++ == *next) {
            block.setUserData(new SubmissionStart);
            ++next;
        }
    }
}

void DocumentEdit::SetReadingAids(const ReadingAids& aids) {
    Harden();
    m_aids = aids.shown;
    if (m_aids) {
        std::vector<int> ends = aids.submissionEnds;
        std::sort(ends.begin(), ends.end());
        MarkSubmissionStarts(ends);
    } else {
        for (QTextBlock block = document()->firstBlock(); block.isValid(); block = block.next())
            if (StartsSubmission(block)) block.setUserData(nullptr);
        setExtraSelections({});
    }
    viewport()->update();
}

ReadingAids DocumentEdit::GetReadingAids() {
    Harden();
    ReadingAids aids;
    aids.shown = m_aids;
    if (!m_aids) return aids;
    for (const auto& [line, bytes] : LineStarts()) {
        if (StartsSubmission(line)) aids.submissionEnds.push_back(bytes);
    }
    return aids;
}

void DocumentEdit::paintEvent(QPaintEvent* e) {
    // The names are in place before the text is drawn with them.
    if (m_aids) ShowFieldNames();
    QPlainTextEdit::paintEvent(e);
    if (m_aids) DrawSubmissionRules(e->rect());
}

void DocumentEdit::ShowFieldNames() {
    QTextCharFormat quiet;
    quiet.setForeground(
        Between(palette().color(QPalette::Text), palette().color(QPalette::Base), 0.45));
    QList<QTextEdit::ExtraSelection> names;
    const int bottom = viewport()->height();
    const QPointF offset = contentOffset();
    for (QTextBlock block = firstVisibleBlock(); block.isValid(); block = block.next()) {
        if (blockBoundingGeometry(block).translated(offset).top() > bottom) break;
        if (IsSoft(block)) continue;  // the rest of a long line: no line starts here
        const int equals = static_cast<int>(block.text().indexOf(QLatin1Char('=')));
        if (equals <= 0) continue;
        QTextCursor name(block);
        name.setPosition(block.position() + equals, QTextCursor::KeepAnchor);
        names.append({name, quiet});
    }
    // Only a changed list asks for a paint of its own, so this settles at once.
    setExtraSelections(names);
}

void DocumentEdit::DrawSubmissionRules(const QRect& area) {
    QPainter painter(viewport());
    painter.setPen(
        QPen(Between(palette().color(QPalette::Text), palette().color(QPalette::Base), 0.6), 1));
    const QPointF offset = contentOffset();
    for (QTextBlock block = firstVisibleBlock(); block.isValid(); block = block.next()) {
        const QRectF box = blockBoundingGeometry(block).translated(offset);
        if (box.top() > area.bottom()) break;
        if (!StartsSubmission(block) || box.bottom() < area.top()) continue;
        const int y = static_cast<int>(box.top());
        painter.drawLine(area.left(), y, area.right(), y);
    }
}

}  // namespace kowabi::qt
