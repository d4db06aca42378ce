/*
 * Turns code page bytes into Unicode text and puts both forms on the desktop's clipboard.
 * ClipboardUnicode walks the bytes once, trying at each position an unheld character, then a
 * character reference, then a line end, then a character of the page. SetClipboardText stores that
 * result beside the untouched bytes, whose format depends on the code page.
 */
#include "platform/qt/qt_clipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include "charsets/character_references.h"
#include "charsets/multi_byte_table.h"
#include "platform/codec/code_page_rules.h"
#include "platform/qt/document_edit.h"

namespace kowabi::qt {

QString ClipboardUnicode(std::string_view bytes, int codePage, const UnheldCharacters& unheld,
                         bool references) {
    const codec::CodePageRules& page = codec::CodePageRules::For(codePage);
    const charsets::MultiByteTable* table = references ? charsets::ForCodePage(codePage) : nullptr;
    QString text;
    text.reserve(static_cast<qsizetype>(bytes.size()));
    const auto* begin = reinterpret_cast<const unsigned char*>(bytes.data());
    const auto* p = begin;
    const auto* end = p + bytes.size();
    // `unheld` must be in ascending order of `at`, since this iterator never goes back. With the
    // bytes "a?b" and an entry at 1, the "?" becomes that entry's character; an entry whose byte
    // is not "?" is passed over.
    auto next = unheld.begin();
    while (p < end) {
        while (next != unheld.end() && next->at < static_cast<size_t>(p - begin)) ++next;
        if (next != unheld.end() && next->at == static_cast<size_t>(p - begin) && *p == '?') {
            text += QString::fromUcs4(&next->c, 1);
            ++p;
            continue;
        }
        if (table != nullptr && *p == '&') {
            std::u32string shown;
            if (const size_t length = charsets::ReferenceRun(*table, p, end, &shown)) {
                text += QString::fromUcs4(shown.data(), static_cast<qsizetype>(shown.size()));
                p += length;
                continue;
            }
        }
        if (p[0] == '\r' && end - p > 1 && p[1] == '\n') {
            text += QLatin1Char('\n');
            p += 2;
            continue;
        }
        char32_t c = 0;
        if (p[0] == '\r' || p[0] == '\n') {
            c = p[0];
            ++p;
        } else if (const size_t length = page.Decode(p, end, &c)) {
            p += length;
        } else {
            // Stepping over one byte keeps the loop moving and lets decoding pick up again at the
            // very next byte.
            c = QChar::ReplacementCharacter;
            ++p;
        }
        text += QString::fromUcs4(&c, 1);
    }
    return text;
}

void SetClipboardText(const std::optional<std::string>& text, int codePage,
                      const UnheldCharacters& unheld, bool references) {
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (!text) {
        clipboard->clear();
        return;
    }
    auto* data = new QMimeData;
    data->setText(ClipboardUnicode(*text, codePage, unheld, references));
    // The exact bytes beside it, in the format the program's document edits paste from.
    data->setData(DocumentEdit::BytesFormat(codePage),
                  QByteArray(text->data(), static_cast<qsizetype>(text->size())));
    // The clipboard takes ownership of `data`, so it is not deleted here.
    clipboard->setMimeData(data);
}

}  // namespace kowabi::qt
