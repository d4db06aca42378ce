// Byte ranges of the document blanked as one step of the edit's undo history.
#include <QTextCursor>

#include "platform/qt/document_edit.h"

namespace kowabi::qt {

// Each range becomes as many spaces as it has bytes; the caret goes to the start. The ranges
// go from the last back, so the byte positions of those before stay true.
void DocumentEdit::BlankBytes(const std::vector<std::pair<int, int>>& ranges) {
    QTextCursor group = textCursor();
    group.beginEditBlock();
    for (auto r = ranges.rbegin(); r != ranges.rend(); ++r) {
        SetByteSelection(r->first, r->second);
        textCursor().insertText(QString(r->second - r->first, QLatin1Char(' ')));
    }
    group.endEditBlock();
    SetByteSelection(0, 0);
}

}  // namespace kowabi::qt
