#include "platform/qt/qt_font.h"

#include "platform/qt/qt_text.h"

namespace kowabi::qt {

namespace {
struct Substitute {
    const char* asked;
    const char* installed;
};

// Proportional names go to the proportional IPA font, fixed-pitch ones to the fixed one.
constexpr Substitute kSubstitutes[] = {
    {"ＭＳ Ｐゴシック", "IPAPGothic"}, {"MS PGothic", "IPAPGothic"}, {"MS UI Gothic", "IPAPGothic"},
    {"ＭＳ ゴシック", "IPAGothic"},    {"MS Gothic", "IPAGothic"},
};
}  // namespace

void InstallFontSubstitutes() {
    for (const Substitute& s : kSubstitutes) {
        QFont::insertSubstitution(QString::fromUtf8(s.asked), QString::fromUtf8(s.installed));
    }
}

// QFont() starts as the application's default font, so a template without a name or without a
// positive size keeps that default part.
QFont DialogFont(const DialogTemplate& dialog) {
    QFont font;
    if (dialog.fontName != nullptr && *dialog.fontName != '\0') {
        font.setFamily(FromUtf8(dialog.fontName));
    }
    if (dialog.fontPointSize > 0) font.setPointSize(dialog.fontPointSize);
    return font;
}

}  // namespace kowabi::qt
