#include "platform/qt/qt_message_box.h"

#include <QAbstractButton>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QScreen>
#include <algorithm>
#include <utility>

#include "platform/qt/qt_text.h"
#include "platform/resources.h"
#include "platform/win_types.h"

namespace kowabi::qt {

namespace {
QMessageBox::StandardButtons ButtonsOf(unsigned style) {
    switch (style & MB_TYPEMASK) {
        case MB_OKCANCEL:
            return QMessageBox::Ok | QMessageBox::Cancel;
        case MB_YESNOCANCEL:
            return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
        case MB_YESNO:
            return QMessageBox::Yes | QMessageBox::No;
        default:
            return QMessageBox::Ok;
    }
}

QMessageBox::Icon IconOf(unsigned style) {
    switch (style & MB_ICONMASK) {
        case MB_ICONHAND:
            return QMessageBox::Critical;
        case MB_ICONQUESTION:
            return QMessageBox::Question;
        case MB_ICONEXCLAMATION:
            return QMessageBox::Warning;
        case MB_ICONASTERISK:
            return QMessageBox::Information;
        default:
            return QMessageBox::NoIcon;
    }
}

int ResultOf(QMessageBox::StandardButton button) {
    switch (button) {
        case QMessageBox::Ok:
            return IDOK;
        case QMessageBox::Yes:
            return IDYES;
        case QMessageBox::No:
            return IDNO;
        default:
            return IDCANCEL;
    }
}

// The program's own words on the buttons, where it has them; else Qt's, in the locale's.
void LabelButtons(QMessageBox& box) {
    const MessageBoxLabels* labels = AppResources().boxLabels;
    if (labels == nullptr) return;
    const std::pair<QMessageBox::StandardButton, const char*> named[] = {
        {QMessageBox::Ok, labels->ok},
        {QMessageBox::Yes, labels->yes},
        {QMessageBox::No, labels->no},
        {QMessageBox::Cancel, labels->cancel}};
    for (const auto& [which, text] : named) {
        if (QAbstractButton* button = box.button(which)) button->setText(FromUtf8(text));
    }
}

// Qt wraps a text wider than a few hundred pixels, and Japanese may break between any two
// characters, so a sentence came apart inside a word. The box grows to its longest line
// instead, as far as Qt lets a box grow (the screen up to 1024 pixels, else at most 1000,
// less room for the icon and the margins); only a longer line (a long path) still wraps.
void FitLines(QMessageBox& box, QWidget* owner) {
    auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
    const QScreen* screen = owner != nullptr ? owner->screen() : QGuiApplication::primaryScreen();
    if (label == nullptr || screen == nullptr) return;
    int widest = 0;
    for (const QString& line : label->text().split(u'\n'))
        widest = std::max(widest, label->fontMetrics().horizontalAdvance(line));
    const int screenWidth = screen->availableGeometry().width();
    const int boxLimit = screenWidth <= 1024 ? screenWidth : std::min(screenWidth - 480, 1000);
    label->setMinimumWidth(std::min(widest + 1, boxLimit - 100));  // + 1: rounding's last pixel
}

// A Yes/No box must be answered: neither Escape nor the close box ends it, as on the
// original platform (where its close box is disabled).
class MustAnswer : public QObject {
  public:
    explicit MustAnswer(QMessageBox* box) : QObject(box), m_box(box) {
        box->installEventFilter(this);
    }

  protected:
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::KeyPress) {
            return static_cast<QKeyEvent*>(e)->matches(QKeySequence::Cancel);
        }
        if (e->type() == QEvent::Close && m_box->clickedButton() == nullptr) {
            e->ignore();
            return true;
        }
        return false;
    }

  private:
    QMessageBox* m_box;
};
}  // namespace

int ShowMessageBox(QWidget* owner, std::string_view text, std::string_view caption,
                   unsigned style) {
    QMessageBox box(IconOf(style), LiteralWindowTitle(caption), FromUtf8(text), ButtonsOf(style),
                    owner);
    box.setTextFormat(Qt::PlainText);
    LabelButtons(box);
    FitLines(box, owner);
    // A title and a close box, as the original's boxes have; no minimise or maximise.
    Qt::WindowFlags flags = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    if ((style & MB_TYPEMASK) == MB_YESNO) {
        new MustAnswer(&box);
    } else {
        flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    }
    box.setWindowFlags(flags);
    // Enter takes the second button where the question is one of risk.
    if ((style & MB_DEFMASK) == MB_DEFBUTTON2) box.setDefaultButton(QMessageBox::No);
    box.exec();
    return ResultOf(box.standardButton(box.clickedButton()));
}

}  // namespace kowabi::qt
