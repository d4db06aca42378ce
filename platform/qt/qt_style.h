// The application's style: the platform's own, with the few pictures start-up needs drawn in
// memory instead of read from image files.
#pragma once

#include <QIcon>
#include <QProxyStyle>

namespace kowabi::qt {

// Every menu bar asks for the extension button's icon as it is made; the base style's icon
// is a PNG, and identifying it loads every image-format plugin. A drawn chevron costs none.
class ExtensionIconStyle : public QProxyStyle {
  public:
    explicit ExtensionIconStyle(QStyle* base);

    QIcon standardIcon(StandardPixmap icon, const QStyleOption* option = nullptr,
                       const QWidget* widget = nullptr) const override;

  private:
    QIcon m_horizontal;  // », the overflow of a horizontal bar
    QIcon m_vertical;    // the same turned to point down
};

// Wraps the application's current style once; calling it again changes nothing.
void InstallApplicationStyle();

}  // namespace kowabi::qt
