#include "platform/qt/mark_objects.h"

#include <QAbstractTextDocumentLayout>
#include <QFontMetricsF>
#include <QPainter>
#include <QStaticText>
#include <QTextCharFormat>
#include <QTextFragment>
#include <algorithm>
#include <map>

#include "platform/codec/edit_marks.h"
#include "platform/codec/edit_units.h"
#include "platform/qt/edit_codec.h"

namespace kowabi::qt {
namespace {

constexpr int kMarkObject = QTextFormat::UserObject + 1;
constexpr int kMarkText = QTextFormat::UserProperty + 10;       // the codec's text of the mark
constexpr int kMarkGlyph = QTextFormat::UserProperty + 11;      // what it shows
constexpr int kMarkReference = QTextFormat::UserProperty + 12;  // it shows what references make
constexpr QChar kObject = QChar::ObjectReplacementCharacter;

QTextCharFormat MarkFormat(const QString& text, const QString& glyph) {
    QTextCharFormat format;
    format.setObjectType(kMarkObject);
    format.setProperty(kMarkText, text);
    format.setProperty(kMarkGlyph, glyph);
    // Only a run of references starts with the carriers of its bytes.
    if (!text.isEmpty() && codec::marks::CarrierByte(text[0].unicode()) >= 0)
        format.setProperty(kMarkReference, true);
    return format;
}

// The look of characters that came as references: a faint tint of the text's own colour
// behind them and a dotted line under them, readable on a light or a dark theme.
void DrawReferenceLook(QPainter& painter, const QRectF& rect, const QFontMetricsF& metrics) {
    QColor tint = painter.pen().color();
    tint.setAlphaF(0.08f);
    const QRectF line(rect.left(), rect.bottom() - metrics.ascent(), rect.width(),
                      metrics.height());
    painter.fillRect(line, tint);
    QPen under = painter.pen();
    QColor faint = under.color();
    faint.setAlphaF(0.45f);
    under.setColor(faint);
    under.setStyle(Qt::DotLine);
    painter.setPen(under);
    const qreal y = rect.bottom() + metrics.underlinePos();
    painter.drawLine(QPointF(rect.left(), y), QPointF(rect.right(), y));
}

QFont DrawingFont(const QTextDocument* document) {
    return document != nullptr ? document->defaultFont() : QFont();
}

// Writes runs of plain text, marks and line breaks to a cursor, keeping one format for each
// mark text so that runs of equal marks go in at once and share it.
class Writer {
  public:
    Writer(QTextCursor& cursor, const codec::EditCodec& codec, size_t softLine,
           const QTextBlockFormat& softFormat)
        : cursor_(cursor), codec_(codec), softLine_(softLine), softFormat_(softFormat) {}

    size_t LineLength() const { return lineLength_; }

    void Plain(std::u16string_view text) {
        if (text.empty()) return;
        Flush();
        cursor_.insertText(FromView(text), plain_);
        lineLength_ += text.size();
    }
    void Mark(std::u16string_view text) {
        if (pending_ != text) {
            Flush();
            pending_ = text;
        }
        ++pendingCount_;
        ++lineLength_;
    }
    void Break(bool soft) {
        Flush();
        cursor_.insertBlock(soft ? softFormat_ : QTextBlockFormat());
        lineLength_ = 0;
    }
    void Flush() {
        if (pendingCount_ == 0) return;
        const QString text = FromView(pending_);
        auto found = formats_.find(text);
        if (found == formats_.end()) {
            const QString glyph = FromView(codec::CleanText(codec_, pending_));
            found = formats_.emplace(text, MarkFormat(text, glyph)).first;
        }
        cursor_.insertText(QString(static_cast<qsizetype>(pendingCount_), kObject), found->second);
        pendingCount_ = 0;
    }

  private:
    QTextCursor& cursor_;
    const codec::EditCodec& codec_;
    size_t softLine_;
    QTextBlockFormat softFormat_;
    QTextCharFormat plain_;
    std::map<QString, QTextCharFormat> formats_;
    std::u16string_view pending_;
    size_t pendingCount_ = 0;
    size_t lineLength_ = 0;
};

}  // namespace

void MarkObjects::Register(QTextDocument& document) {
    document.documentLayout()->registerHandler(kMarkObject, this);
}

QSizeF MarkObjects::intrinsicSize(QTextDocument* document, int, const QTextFormat& format) {
    // A line of a thousand marks is laid out again at every keystroke in it: the sizes are
    // kept for the font they were measured in.
    const QFont font = DrawingFont(document);
    if (font != m_font) {
        m_font = font;
        m_sizes.clear();
    }
    const QString glyph = format.property(kMarkGlyph).toString();
    auto found = m_sizes.find(glyph);
    if (found == m_sizes.end()) {
        const QFontMetricsF metrics(font);
        // The object stands on the baseline: as tall as the font's ascent, its glyph's
        // descent drawn below.
        found = m_sizes.emplace(glyph, QSizeF(metrics.horizontalAdvance(glyph), metrics.ascent()))
                    .first;
    }
    return found->second;
}

void MarkObjects::drawObject(QPainter* painter, const QRectF& rect, QTextDocument* document, int,
                             const QTextFormat& format) {
    const QString glyph = format.property(kMarkGlyph).toString();
    painter->save();
    // A selected mark comes with the selection's colours merged into its format.
    const QBrush foreground = format.foreground();
    if (foreground.style() != Qt::NoBrush) painter->setPen(foreground.color());
    if (glyph == QString(kObject)) {
        // U+FFFC itself: a text engine takes it for an object and draws nothing, so its
        // usual picture is drawn here, a dotted box.
        QPen pen = painter->pen();
        pen.setStyle(Qt::DotLine);
        painter->setPen(pen);
        painter->drawRect(rect.adjusted(1, 1, -1, -1));
    } else {
        // Laid out once per glyph and font: a screen of marks is drawn at every keystroke.
        const QFont font = DrawingFont(document);
        if (font != m_font) {
            m_font = font;
            m_sizes.clear();
            m_texts.clear();
        }
        auto found = m_texts.find(glyph);
        if (found == m_texts.end()) {
            QStaticText text(glyph);
            text.setTextFormat(Qt::PlainText);
            text.prepare(QTransform(), font);
            found = m_texts.emplace(glyph, text).first;
        }
        painter->setFont(font);
        if (format.boolProperty(kMarkReference)) {
            const QPen pen = painter->pen();
            DrawReferenceLook(*painter, rect, QFontMetricsF(font));
            painter->setPen(pen);
        }
        // The object's top is the line's top: it is as tall as the font's ascent.
        painter->drawStaticText(rect.topLeft(), found->second);
    }
    painter->restore();
}

bool IsMark(const QTextFormat& format) {
    return format.objectType() == kMarkObject;
}

void InsertCodecText(QTextCursor& cursor, const codec::EditCodec& codec, std::u16string_view text,
                     size_t softLine, const QTextBlockFormat& softFormat) {
    Writer writer(cursor, codec, softLine, softFormat);
    size_t run = 0;  // where the plain text not yet written starts
    for (size_t i = 0; i < text.size();) {
        if (text[i] == u'\n') {
            writer.Plain(text.substr(run, i - run));
            writer.Break(false);
            run = ++i;
            continue;
        }
        if (writer.LineLength() + (i - run) >= softLine) {
            writer.Plain(text.substr(run, i - run));
            writer.Break(true);
            run = i;
        }
        const size_t mark = codec.MarkLength(text, i);
        if (mark > 0 || text[i] == kObject.unicode()) {
            writer.Plain(text.substr(run, i - run));
            writer.Mark(text.substr(i, mark > 0 ? mark : 1));
            i += mark > 0 ? mark : 1;
            run = i;
            continue;
        }
        i = codec::NextUnitEnd(codec, text, i);
    }
    writer.Plain(text.substr(run));
    writer.Flush();
}

void AppendCodecText(const QTextBlock& block, int from, int to, QString& out) {
    for (auto it = block.begin(); !it.atEnd(); ++it) {
        const QTextFragment fragment = it.fragment();
        const int start = std::max(from, fragment.position());
        const int end = std::min(to, fragment.position() + fragment.length());
        if (start >= end) continue;
        const QString text = fragment.text().mid(start - fragment.position(), end - start);
        const QTextCharFormat format = fragment.charFormat();
        if (!IsMark(format)) {
            out += text;
            continue;
        }
        const QString mark = format.property(kMarkText).toString();
        for (const QChar c : text) {
            if (c == kObject) {
                out += mark;
            } else {
                out += c;
            }
        }
    }
}

}  // namespace kowabi::qt

namespace kowabi::qt {

int BlockPosition(const QTextBlock& block, size_t units) {
    size_t at = 0;
    for (auto it = block.begin(); !it.atEnd(); ++it) {
        const QTextFragment fragment = it.fragment();
        const QTextCharFormat format = fragment.charFormat();
        if (!IsMark(format)) {
            const auto length = static_cast<size_t>(fragment.length());
            if (units <= at + length) return fragment.position() + static_cast<int>(units - at);
            at += length;
            continue;
        }
        const auto each = static_cast<size_t>(format.property(kMarkText).toString().size());
        const QString text = fragment.text();
        for (int k = 0; k < text.size(); ++k) {
            if (at >= units) return fragment.position() + k;
            at += text[k] == kObject ? each : 1;
        }
    }
    return block.position() + block.length() - 1;
}

}  // namespace kowabi::qt
