#include "platform/qt/qt_clipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include "platform/codec/code_page_table.h"
#include "platform/qt/document_edit.h"

namespace kowabi::qt {

QString ClipboardUnicode(std::string_view bytes, int codePage) {
    const codec::CodePageTable& table = codec::CodePageTable::For(codePage);
    QString text;
    text.reserve(static_cast<qsizetype>(bytes.size()));
    for (size_t i = 0; i < bytes.size(); ++i) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        if (b == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') {
            text += QLatin1Char('\n');
            ++i;
            continue;
        }
        if (const char16_t c = table.Single(b); c != codec::CodePageTable::kNoChar) {
            text += QChar(c);
            continue;
        }
        if (i + 1 < bytes.size()) {
            const auto trail = static_cast<unsigned char>(bytes[i + 1]);
            if (const char16_t c = table.Pair(b, trail); c != codec::CodePageTable::kNoChar) {
                text += QChar(c);
                ++i;
                continue;
            }
        }
        text += QChar(QChar::ReplacementCharacter);
    }
    return text;
}

void SetClipboardText(const std::optional<std::string>& text, int codePage) {
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (!text) {
        clipboard->clear();
        return;
    }
    auto* data = new QMimeData;
    data->setText(ClipboardUnicode(*text, codePage));
    // The exact bytes beside it, in the format the program's document edits paste from.
    data->setData(DocumentEdit::BytesFormat(codePage),
                  QByteArray(text->data(), static_cast<qsizetype>(text->size())));
    clipboard->setMimeData(data);
}

}  // namespace kowabi::qt
