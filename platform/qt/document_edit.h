// The edit of a control whose template names a code page: it shows document bytes through
// the code page boundary and keeps that boundary whole under editing. A mark is one unit for
// the caret, Backspace, Delete, selection, the clipboard and drag and drop; whatever else
// takes part of one (an input method, undo of an old state) takes all of it.
#pragma once

#include <QMimeData>
#include <QPlainTextEdit>
#include <string>
#include <vector>

#include "platform/codec/edit_units.h"
#include "platform/qt/edit_codec.h"

namespace kowabi::qt {

class DocumentEdit : public QPlainTextEdit {
    Q_OBJECT

  public:
    DocumentEdit(int codePage, QWidget* parent);

    // The clipboard format that carries the exact bytes of a copied selection.
    static QString BytesFormat(int codePage);

    void SetBytes(std::string_view bytes);
    codec::ReadBack Bytes();
    // Byte positions; a position inside a character clamps to its start, -1 means the end.
    void SetByteSelection(int anchor, int caret);
    // The same bytes shown again in another code page; the caret and the selection keep
    // their byte positions, so the caret stays on its line. Undo starts afresh.
    void SetCodePage(int codePage);
    void BlankBytes(const std::vector<std::pair<int, int>>& ranges);  // document_edit_replace.cpp

  protected:
    bool event(QEvent* e) override;
    bool viewportEvent(QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    QMimeData* createMimeDataFromSelection() const override;
    bool canInsertFromMimeData(const QMimeData* source) const override;
    void insertFromMimeData(const QMimeData* source) override;

  private:
    struct Piece {  // what is left of a mark an edit cut, in the document's positions now
        int start = 0;
        int end = 0;
        int moveTo = -1;  // >= 0: the piece goes there instead (text put inside a mark)
    };
    static constexpr int kHarden = -2;  // a Piece's moveTo: the break before start is a line break

    void ContentsChanged(int position, int removed, int added);
    void Repair();
    void SnapCursor(int from);
    bool RemoveUnit(bool before);
    bool RemoveAcrossSoftBreak(bool before);
    bool AtSoftBreak(int position) const;
    QString SelectedText(const QTextCursor& cursor) const;
    codec::Span MarkAt(int position) const;
    int BytePosition(int position) const;

    EditCodec m_codec;
    QString m_shadow;          // the document's text before the change being reported
    std::vector<Piece> m_cut;  // pieces of cut marks still to remove
    bool m_repairing = false;
    bool m_loading = false;
};

}  // namespace kowabi::qt
