#include "platform/qt/qt_icon.h"

#include <QPixmap>
#include <array>

namespace kowabi::qt {

QImage IconImage(const IconResource& icon) {
    // One look-up table for the whole picture; keys not in the palette are transparent.
    std::array<QRgb, 256> colours{};
    for (const IconPalette& p : icon.palette) colours[static_cast<unsigned char>(p.key)] = p.argb;
    QImage image(icon.width, icon.height, QImage::Format_ARGB32);
    for (int y = 0; y < icon.height; ++y) {
        const char* row = icon.rows[static_cast<size_t>(y)];
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < icon.width; ++x) line[x] = colours[static_cast<unsigned char>(row[x])];
    }
    return image;
}

QIcon IconOf(const IconResource& icon) {
    return QIcon(QPixmap::fromImage(IconImage(icon)));
}

}  // namespace kowabi::qt
