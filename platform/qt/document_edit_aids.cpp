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

// What a line's first block carries: whether a submission starts there, or the line goes
// on with the value of the line before. A block joined to the one before it is gone, and
// what it carried with it.
constexpr int kStartsSubmission = 1;
constexpr int kContinuesValue = 2;

class LineAids : public QTextBlockUserData {
  public:
    explicit LineAids(int kinds) : kinds(kinds) {}
    const int kinds;
};

int AidsOf(const QTextBlock& block) {
    const auto* aids = dynamic_cast<LineAids*>(block.userData());
    return aids ? aids->kinds : 0;
}

void SetAids(QTextBlock block, int kinds) {
    if (kinds != AidsOf(block)) block.setUserData(kinds ? new LineAids(kinds) : nullptr);
}

bool Holds(const std::vector<int>& sorted, int position) {
    return std::binary_search(sorted.begin(), sorted.end(), position);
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

void DocumentEdit::MarkLines(ReadingAids aids) {
    std::sort(aids.submissionEnds.begin(), aids.submissionEnds.end());
    std::sort(aids.valueLines.begin(), aids.valueLines.end());
    for (auto& [line, bytes] : LineStarts()) {
        // A rule above the last line when it is empty would rule off nothing.
        const bool lastAndEmpty = line.length() == 1 && !line.next().isValid();
        int kinds = 0;
        if (bytes > 0 && !lastAndEmpty && Holds(aids.submissionEnds, bytes))
            kinds |= kStartsSubmission;
        if (bytes > 0 && Holds(aids.valueLines, bytes)) kinds |= kContinuesValue;
        SetAids(line, kinds);
    }
}

std::vector<std::pair<int, int>> DocumentEdit::LineMarks() const {
    std::vector<std::pair<int, int>> marks;
    int line = 0;
    for (QTextBlock block = document()->firstBlock(); block.isValid(); block = block.next()) {
        if (IsSoft(block)) continue;
        if (const int kinds = AidsOf(block)) marks.emplace_back(line, kinds);
        ++line;
    }
    return marks;
}

void DocumentEdit::RestoreLineMarks(const std::vector<std::pair<int, int>>& marks) {
    int line = 0;
    auto next = marks.begin();
    for (QTextBlock block = document()->firstBlock(); block.isValid(); block = block.next()) {
        if (IsSoft(block)) continue;
        const bool marked = next != marks.end() && next->first == line++;
        SetAids(block, marked ? (next++)->second : 0);
    }
}

void DocumentEdit::FollowUndoSteps() {
    if (!m_aids) return;
    const int step = document()->availableUndoSteps();
    if (step != m_stepNow) {
        const size_t hash = qHash(LogicalText(*document()));
        m_aidsAt[m_stepNow] = std::move(m_aidsNow);
        const auto known = m_aidsAt.find(step);
        if (known != m_aidsAt.end() && known->second.textHash == hash) {
            RestoreLineMarks(known->second.marks);
            viewport()->update();
        }
        // With nothing to redo, no later state can come back.
        if (document()->availableRedoSteps() == 0)
            m_aidsAt.erase(m_aidsAt.upper_bound(step), m_aidsAt.end());
        m_stepNow = step;
        m_aidsNow.textHash = hash;
    }
    m_aidsNow.marks = LineMarks();
}

void DocumentEdit::ForgetUndoSteps() {
    m_aidsAt.clear();
    m_stepNow = document()->availableUndoSteps();
    m_aidsNow = {};
    if (!m_aids) return;
    m_aidsNow.textHash = qHash(LogicalText(*document()));
    m_aidsNow.marks = LineMarks();
}

void DocumentEdit::SetReadingAids(const ReadingAids& aids) {
    Harden();
    m_aids = aids.shown;
    if (m_aids) {
        MarkLines(aids);
    } else {
        for (QTextBlock block = document()->firstBlock(); block.isValid(); block = block.next())
            SetAids(block, 0);
        setExtraSelections({});
    }
    ForgetUndoSteps();
    viewport()->update();
}

ReadingAids DocumentEdit::GetReadingAids() {
    Harden();
    ReadingAids aids;
    aids.shown = m_aids;
    if (!m_aids) return aids;
    for (const auto& [line, bytes] : LineStarts()) {
        const int kinds = AidsOf(line);
        if (kinds & kStartsSubmission) aids.submissionEnds.push_back(bytes);
        if (kinds & kContinuesValue) aids.valueLines.push_back(bytes);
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
        // The rest of a long line, or of a value: no field starts here.
        if (IsSoft(block) || (AidsOf(block) & kContinuesValue)) continue;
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
        if (!(AidsOf(block) & kStartsSubmission) || box.bottom() < area.top()) continue;
        const int y = static_cast<int>(box.top());
        painter.drawLine(area.left(), y, area.right(), y);
    }
}

}  // namespace kowabi::qt
