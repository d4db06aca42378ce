#include "platform/qt/qt_backend.h"

#include <QApplication>
#include <QScreen>

#include "platform/qt/qt_clipboard.h"
#include "platform/qt/qt_file_dialog.h"
#include "platform/qt/qt_folder_browser.h"
#include "platform/qt/qt_font.h"
#include "platform/qt/qt_message_box.h"
#include "platform/qt/qt_message_keys.h"
#include "platform/qt/qt_style.h"
#include "platform/qt/qt_window.h"
#include "platform/win_types.h"

namespace kowabi::qt {

QtBackend::QtBackend() {
    InstallFontSubstitutes();
    InstallApplicationStyle();
    // A window's menu bar is part of the window, as the original platform's is, and the
    // window's layout counts it in. Asking for a desktop-wide menu bar would also connect to
    // the session bus (or try to start one) as the first menu bar is made.
    QApplication::setAttribute(Qt::AA_DontUseNativeMenuBar);
}

std::unique_ptr<WindowPeer> QtBackend::CreateDialogWindow(const DialogTemplate& dialog,
                                                          const MenuTemplate* menu,
                                                          WindowEvents& events, WindowPeer* owner) {
    return std::make_unique<QtWindow>(dialog, menu, events, dynamic_cast<QtWindow*>(owner));
}

int QtBackend::MessageBox(WindowPeer* owner, std::string_view text, std::string_view caption,
                          unsigned style) {
    auto* window = dynamic_cast<QtWindow*>(owner);
    return ShowMessageBox(window != nullptr ? window->Dialog() : nullptr, text, caption, style);
}

std::optional<std::string> QtBackend::FileDialog(WindowPeer* owner,
                                                 const FileDialogRequest& request) {
    auto* window = dynamic_cast<QtWindow*>(owner);
    return RunFileDialog(window != nullptr ? window->Dialog() : nullptr, request);
}

// The desktop's clipboard is never held open by another program: setting it always works.
bool QtBackend::OpenClipboard() {
    return QGuiApplication::clipboard() != nullptr;
}

void QtBackend::SetClipboardText(const std::optional<std::string>& text, int codePage,
                                 const UnheldCharacters& unheld, bool references) {
    qt::SetClipboardText(text, codePage, unheld, references);
}

void QtBackend::CloseClipboard() {}

std::optional<std::string> QtBackend::BrowseForFolder(std::string_view title,
                                                      std::string_view startFolder) {
    return RunFolderBrowser(title, startFolder);
}

void QtBackend::Beep() {
    QApplication::beep();
}

bool QtBackend::IsKeyDown(int virtualKey) const {
    // The keyboard as the message being handled found it (a drop), else as it is now, not
    // as the last event saw it.
    if (virtualKey == VK_SHIFT) {
        const Qt::KeyboardModifiers held =
            MessageKeys::Current().value_or(QGuiApplication::queryKeyboardModifiers());
        return held.testFlag(Qt::ShiftModifier);
    }
    return false;
}

FocusInfo QtBackend::Focus() const {
    QWidget* focus = QApplication::focusWidget();
    auto* dialog = focus != nullptr ? qobject_cast<QtDialog*>(focus->window()) : nullptr;
    if (dialog == nullptr) return {};
    // The focus may be inside a control (a scroll area's viewport): the control counts.
    for (QWidget* w = focus; w != nullptr && w != dialog; w = w->parentWidget()) {
        const int id = ControlIdOf(*w);
        if (id >= 0) return {&dialog->Events(), id};
    }
    return {&dialog->Events(), 0};
}

int QtBackend::SystemMetric(int index) const {
    const QScreen* screen = QGuiApplication::primaryScreen();
    const QRect all = screen != nullptr ? screen->virtualGeometry() : QRect();
    switch (index) {
        case SM_CXICON:
        case SM_CYICON:
            return 32;
        case SM_XVIRTUALSCREEN:
            return all.x();
        case SM_YVIRTUALSCREEN:
            return all.y();
        case SM_CXVIRTUALSCREEN:
            return all.width();
        case SM_CYVIRTUALSCREEN:
            return all.height();
        default:
            return 0;
    }
}

}  // namespace kowabi::qt
