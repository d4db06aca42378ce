// Marks in a Qt document. The codec's text (platform/codec/edit_marks.h) carries the bytes of
// a mark in lone surrogates, which a QTextDocument cannot hold; so each mark is one U+FFFC
// there, an inline object whose format carries the mark's codec text and glyph, drawn by a
// handler of the document's layout. Qt moves over, selects, deletes and undoes such an
// object as one character, and no real character is taken for it. A real U+FFFC is an
// object of the same kind that carries itself, so that it shows.
#pragma once

#include <QFont>
#include <QObject>
#include <QSizeF>
#include <QStaticText>
#include <QString>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextObjectInterface>
#include <map>
#include <string_view>

#include "platform/codec/edit_codec.h"

namespace kowabi::qt {

// Draws the marks of the documents it is registered with.
class MarkObjects : public QObject, public QTextObjectInterface {
    Q_OBJECT
    Q_INTERFACES(QTextObjectInterface)

  public:
    using QObject::QObject;

    // Lets `document`'s layout draw marks: call again after the layout changes.
    void Register(QTextDocument& document);

    QSizeF intrinsicSize(QTextDocument* document, int position, const QTextFormat& format) override;
    void drawObject(QPainter* painter, const QRectF& rect, QTextDocument* document, int position,
                    const QTextFormat& format) override;

  private:
    QFont m_font;                            // the font the sizes were measured in
    std::map<QString, QSizeF> m_sizes;       // by glyph
    std::map<QString, QStaticText> m_texts;  // by glyph, laid out
};

// Whether a character of this format is a mark (when it is U+FFFC).
bool IsMark(const QTextFormat& format);

// Inserts the codec's text at the cursor: each mark becomes one object, '\n' a line break,
// and a line longer than `softLine` units is held in several blocks that `softFormat` marks
// as joined (see soft_lines.h). Text needs no mark to go in this way; it is how every text
// that may hold marks goes in.
void InsertCodecText(QTextCursor& cursor, const codec::EditCodec& codec, std::u16string_view text,
                     size_t softLine, const QTextBlockFormat& softFormat);

// Appends the codec's text of the document positions [from, to) of one block.
void AppendCodecText(const QTextBlock& block, int from, int to, QString& out);

// The document position in `block` after `units` of its codec text (inside a mark: the
// mark's start; past the end: the block's end).
int BlockPosition(const QTextBlock& block, size_t units);

}  // namespace kowabi::qt
