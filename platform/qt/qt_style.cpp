#include "platform/qt/qt_style.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace kowabi::qt {

namespace {
// The base style's picture, 16 x 10 at 1x: two dark grey chevrons pointing right.
constexpr int kLong = 16;
constexpr int kShort = 10;
const QColor kInk(0x35, 0x35, 0x35);

QImage Chevrons(int scale) {
    QImage image(QSize(kLong, kShort) * scale, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(scale, scale);
    QPainterPath path;
    for (const qreal left : {3.75, 10.75}) {
        path.moveTo(left, 0.5);
        path.lineTo(left + 3.0, kShort / 2.0);
        path.lineTo(left, kShort - 0.5);
    }
    painter.setPen(QPen(kInk, 1.6, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
    painter.drawPath(path);
    return image;
}

// Pointing down: the same picture with x and y swapped (a quarter turn, then a mirror).
QImage Transposed(const QImage& image) {
    return image.transformed(QTransform().rotate(90)).mirrored(true, false);
}

QIcon ChevronIcon(bool down) {
    QIcon icon;
    for (const int scale : {1, 2}) {
        const QImage right = Chevrons(scale);
        icon.addPixmap(QPixmap::fromImage(down ? Transposed(right) : right));
    }
    return icon;
}
}  // namespace

ExtensionIconStyle::ExtensionIconStyle(QStyle* base)
    : QProxyStyle(base), m_horizontal(ChevronIcon(false)), m_vertical(ChevronIcon(true)) {}

QIcon ExtensionIconStyle::standardIcon(StandardPixmap icon, const QStyleOption* option,
                                       const QWidget* widget) const {
    if (icon == SP_ToolBarHorizontalExtensionButton) return m_horizontal;
    if (icon == SP_ToolBarVerticalExtensionButton) return m_vertical;
    return QProxyStyle::standardIcon(icon, option, widget);
}

void InstallApplicationStyle() {
    QStyle* current = QApplication::style();
    if (dynamic_cast<ExtensionIconStyle*>(current) != nullptr) return;
    // The proxy takes the current style over, and the application takes the proxy.
    QApplication::setStyle(new ExtensionIconStyle(current));
}

}  // namespace kowabi::qt
