// The code page boundary of the document edit: the document's bytes in, Unicode for the
// edit, and the edit's text back to bytes.
#pragma once

#include <QList>
#include <QString>
#include <string>
#include <string_view>

namespace kowabi::qt {

class CodePageTable;

// Lossless: for any bytes B without NUL, FromEdit(ToEdit(B)) == B, also after a trip through
// QPlainTextEdit::setPlainText and toPlainText.
// - Only CR LF is a line break. A lone CR, a lone LF and a byte that starts no character
//   show as visible marks (cp932_marks.h) and read back as those bytes.
// - A character the code page would write as other bytes (a duplicate in the extension
//   rows) shows as itself and still reads back as its own bytes.
// - Text typed or pasted reads back as the code page writes it, and a character the code
//   page cannot hold as one "?".
class EditCodec {
  public:
    // The one place the document's code page is chosen (932 today).
    explicit EditCodec(int codePage);

    QString ToEdit(std::string_view bytes) const;     // for QPlainTextEdit::setPlainText
    std::string FromEdit(const QString& text) const;  // from QPlainTextEdit::toPlainText

  private:
    const CodePageTable* table_;
};

}  // namespace kowabi::qt
