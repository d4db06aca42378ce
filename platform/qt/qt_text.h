// Conversions between the class library's UTF-8 strings and Qt's.
#pragma once

#include <QString>
#include <string>
#include <string_view>

namespace kowabi::qt {

inline QString FromUtf8(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

inline std::string ToUtf8(const QString& text) {
    return text.toUtf8().toStdString();
}

// A window title shown exactly as given: Qt reads "[*]" as its modified-document mark, and
// "[*][*]" as a literal "[*]".
QString LiteralWindowTitle(std::string_view text);

}  // namespace kowabi::qt
