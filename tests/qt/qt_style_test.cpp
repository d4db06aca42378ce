#include "platform/qt/qt_style.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QPixmap>
#include <QPointer>

namespace kowabi::qt {
namespace {

ExtensionIconStyle* InstalledStyle() {
    InstallApplicationStyle();
    return dynamic_cast<ExtensionIconStyle*>(QApplication::style());
}

TEST(ExtensionIconStyle, WrapsTheApplicationStyleOnce) {
    ExtensionIconStyle* style = InstalledStyle();
    ASSERT_NE(style, nullptr);
    const QPointer<QStyle> base = style->baseStyle();
    InstallApplicationStyle();  // a second backend in the same program
    EXPECT_EQ(QApplication::style(), style);
    ASSERT_FALSE(base.isNull());
    EXPECT_EQ(dynamic_cast<ExtensionIconStyle*>(base.data()), nullptr);
}

// Dark where a chevron is drawn, clear around it.
bool Inked(const QImage& image, int x, int y) {
    return qAlpha(image.pixel(x, y)) > 0x80;
}

TEST(ExtensionIconStyle, DrawsTheExtensionChevrons) {
    const ExtensionIconStyle* style = InstalledStyle();
    const QImage right = style->standardIcon(QStyle::SP_ToolBarHorizontalExtensionButton)
                             .pixmap(QSize(16, 10))
                             .toImage();
    ASSERT_EQ(right.size(), QSize(16, 10));
    // Two chevrons pointing right: tips at x 6 and 13 on the middle rows, arms at the edges.
    EXPECT_TRUE(Inked(right, 6, 5) && Inked(right, 13, 5));
    EXPECT_TRUE(Inked(right, 4, 1) && Inked(right, 11, 8));
    EXPECT_FALSE(Inked(right, 4, 5) || Inked(right, 0, 0) || Inked(right, 15, 9));
    // Drawn here, not the base style's picture file (reading that loads the image plugins).
    const QImage file = style->baseStyle()
                            ->standardIcon(QStyle::SP_ToolBarHorizontalExtensionButton)
                            .pixmap(QSize(16, 10))
                            .toImage();
    EXPECT_NE(right.convertToFormat(QImage::Format_ARGB32),
              file.convertToFormat(QImage::Format_ARGB32));

    const QImage down = style->standardIcon(QStyle::SP_ToolBarVerticalExtensionButton)
                            .pixmap(QSize(10, 16))
                            .toImage();
    ASSERT_EQ(down.size(), QSize(10, 16));
    int unlike = 0;  // the same picture with x and y swapped
    for (int y = 0; y < right.height(); ++y) {
        for (int x = 0; x < right.width(); ++x) unlike += down.pixel(y, x) != right.pixel(x, y);
    }
    EXPECT_EQ(unlike, 0);
}

TEST(ExtensionIconStyle, LeavesEveryOtherIconToTheBaseStyle) {
    const ExtensionIconStyle* style = InstalledStyle();
    for (const auto which : {QStyle::SP_MessageBoxWarning, QStyle::SP_ArrowRight}) {
        const QImage ours = style->standardIcon(which).pixmap(32).toImage();
        EXPECT_FALSE(ours.isNull());
        EXPECT_EQ(ours, style->baseStyle()->standardIcon(which).pixmap(32).toImage()) << which;
    }
}

}  // namespace
}  // namespace kowabi::qt
