#include "platform/qt/qt_dialog_units.h"

#include <QFontMetrics>

namespace kowabi::qt {

namespace {
// a * b / c rounded half away from zero, as the platform's MulDiv.
int MulDiv(int a, int b, int c) {
    const long long product = static_cast<long long>(a) * b;
    const long long half = c / 2;
    return static_cast<int>(product >= 0 ? (product + half) / c : (product - half) / c);
}
}  // namespace

DialogBaseUnits DialogBaseUnits::Of(const QFont& font) {
    const QFontMetrics metrics(font);
    const int letters = metrics.horizontalAdvance(
        QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
    // The average of 52 letters, rounded to the nearest pixel.
    return {(letters / 26 + 1) / 2, metrics.height()};
}

int DialogBaseUnits::ToPixelsX(int units) const {
    return MulDiv(units, x, 4);
}
int DialogBaseUnits::ToPixelsY(int units) const {
    return MulDiv(units, y, 8);
}

}  // namespace kowabi::qt
