// The edit of a control whose template names a code page: it shows document bytes through
// the code page boundary and keeps that boundary whole under editing. A mark is one inline
// object (mark_objects.h), so it is one unit for the caret, Backspace, Delete, selection,
// undo, the clipboard and drag and drop, whatever path the edit comes by.
#pragma once

#include <QMimeData>
#include <QPlainTextEdit>
#include <map>
#include <string>
#include <vector>

#include "platform/backend.h"
#include "platform/codec/edit_units.h"
#include "platform/qt/edit_codec.h"
#include "platform/qt/mark_objects.h"

namespace kowabi::qt {

class DocumentEdit : public QPlainTextEdit {
    Q_OBJECT

  public:
    DocumentEdit(int codePage, QWidget* parent);

    // The clipboard format that carries the exact bytes of a copied selection.
    static QString BytesFormat(int codePage);
    // The format that carries the edit's own text (UTF-16, marks with their carriers) when
    // the selection holds characters the code page cannot hold.
    static QString EditTextFormat(int codePage);

    void SetBytes(std::string_view bytes);
    codec::ReadBack Bytes();
    // Byte positions; a position inside a character clamps to its start, -1 means the end.
    void SetByteSelection(int anchor, int caret);
    // The same bytes shown again in another code page, or with character references shown
    // otherwise; the caret and the selection keep their byte positions, so the caret stays on
    // its line, and typed characters the old page could not hold come back. Undo starts afresh.
    void SetCodePage(int codePage, bool references = false);
    void BlankBytes(const std::vector<std::pair<int, int>>& ranges);  // document_edit_replace.cpp
    // The selection in byte positions, start <= end.
    ByteRange ByteSelection();
    // Field names and submission rules drawn over the text (document_edit_aids.cpp); each
    // position stays with the line that starts there. A text set anew has none.
    void SetReadingAids(const ReadingAids& aids);
    ReadingAids GetReadingAids();
    // What the edit shows, as characters: '\n' for each line break, each mark as its glyph.
    std::u16string ShownText() const;

  protected:
    bool event(QEvent* e) override;
    bool viewportEvent(QEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    QMimeData* createMimeDataFromSelection() const override;
    bool canInsertFromMimeData(const QMimeData* source) const override;
    void insertFromMimeData(const QMimeData* source) override;

  private:
    // Replaces the text, the caret at its start.
    void Load(std::u16string_view text);
    void ContentsChanged(int position, int removed, int added);
    void Harden();
    bool RemoveAcrossSoftBreak(bool before);
    bool AtSoftBreak(int position) const;
    QString SelectedText(const QTextCursor& cursor) const;
    int BytePosition(int position) const;
    // Each line's first block, with the byte position the line starts at.
    std::vector<std::pair<QTextBlock, int>> LineStarts() const;
    void MarkLines(ReadingAids aids);
    // The number of each line that carries an aid, with what it carries; and those put back
    // (every other line then carries none).
    std::vector<std::pair<int, int>> LineMarks() const;
    void RestoreLineMarks(const std::vector<std::pair<int, int>>& marks);
    // Undo and redo give back text but not what its lines carried: the edit keeps the aids of
    // each state of the undo history it leaves, and puts them back when the same text comes
    // back at the same step.
    void FollowUndoSteps();
    void ForgetUndoSteps();
    void ShowFieldNames();
    void DrawSubmissionRules(const QRect& area);

    EditCodec m_codec;
    MarkObjects* m_marks = nullptr;  // draws this document's marks
    std::vector<int> m_hardened;     // soft breaks the user made into line breaks, to harden
    bool m_repairing = false;
    bool m_loading = false;
    bool m_aids = false;  // field names and submission rules drawn
    struct AidsState {
        size_t textHash = 0;
        std::vector<std::pair<int, int>> marks;
    };
    std::map<int, AidsState> m_aidsAt;  // by the undo steps available in that state
    AidsState m_aidsNow;
    int m_stepNow = 0;
};

}  // namespace kowabi::qt
