/*
 * Doubles each "[*]" in a title, so Qt shows the mark literally.
 */
#include "platform/qt/qt_text.h"

namespace kowabi::qt {

QString LiteralWindowTitle(std::string_view text) {
    QString title = FromUtf8(text);
    title.replace(QStringLiteral("[*]"), QStringLiteral("[*][*]"));
    return title;
}

}  // namespace kowabi::qt
