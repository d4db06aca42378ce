#include "platform/qt/qt_icon.h"

#include <QPixmap>

namespace kowabi::qt {

QImage IconImage(const IconResource& icon) {
    QImage image(icon.width, icon.height, QImage::Format_ARGB32);
    for (int y = 0; y < icon.height; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < icon.width; ++x) line[x] = icon.Pixel(x, y);  // 0 is transparent
    }
    return image;
}

QIcon IconOf(const IconResource& icon) {
    return QIcon(QPixmap::fromImage(IconImage(icon)));
}

}  // namespace kowabi::qt
