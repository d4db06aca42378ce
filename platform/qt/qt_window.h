// A window of the program: a QtDialog built from a dialog template, behind the seam.
#pragma once

#include <QMargins>
#include <QPointer>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/backend.h"
#include "platform/qt/qt_control.h"
#include "platform/qt/qt_dialog.h"
#include "platform/qt/qt_menu.h"

namespace kowabi::qt {

class QtWindow : public WindowPeer {
  public:
    // A window with an owner is modal on its owner and placed relative to its client area.
    QtWindow(const DialogTemplate& dialog, const MenuTemplate* menu, WindowEvents& events,
             QtWindow* owner);
    ~QtWindow() override;

    QtDialog* Dialog() const { return m_dialog; }
    const QtMenu* Menu() const { return m_menu.get(); }
    const DialogBaseUnits& BaseUnits() const { return m_units; }
    // The widget of control `id`, or null.
    QWidget* ControlWidget(int id) const;

    int RunModal() override;
    void EndModal(int result) override;

    void SetText(int id, std::string_view text) override;
    std::string Text(int id) const override;
    ControlText ReadText(int id) const override;
    void SetReadOnly(int id, bool readOnly) override;
    void SetCodePage(int id, int codePage, bool references) override;
    void SetSelection(int id, int start, int end) override;
    void ScrollCaret(int id) override;
    bool IsModified(int id) const override;
    void SetModified(int id, bool modified) override;
    void BlankBytes(int id, const std::vector<ByteRange>& ranges) override;
    void SetReadingAids(int id, const ReadingAids& aids) override;
    ReadingAids GetReadingAids(int id) const override;
    ByteRange Selection(int id) const override;
    void Move(int id, Rect r, bool repaint) override;
    Rect ControlRect(int id) const override;
    void SetFocus(int id) override;

    Rect ClientRect() const override;
    bool IsVisible() const override;
    bool IsIconic() const override;
    void SetIcon(const IconResource* icon, bool big) override;
    void SetMenuItem(int command, int newCommand, std::string_view text, bool checked,
                     bool grayed) override;
    std::optional<MenuItemView> MenuItem(int command) const override;
    void AcceptDrops(bool accept) override;

    void EraseIconBackground() override;
    void DrawIcon(int x, int y, const IconResource* icon) override;

  private:
    QtControl* Find(int id) const;
    // The frame around the window, or nothing while it is not known (before the first show).
    std::optional<QMargins> Frame() const;
    void CreateControls(const DialogTemplate& dialog);
    void Place(const DialogTemplate& dialog, const QtWindow* owner);
    int RunAppWindow();

    QPointer<QtDialog> m_dialog;  // an owner's destruction may take it first
    DialogBaseUnits m_units;
    std::unique_ptr<QtMenu> m_menu;
    std::vector<std::unique_ptr<QtControl>> m_controls;
    std::string m_title;
    bool m_ended = false;
    bool m_appWindow = false;  // unowned, of WS_EX_APPWINDOW: the program's main window
    int m_result = 0;
    // What the window manager said of the frame before the first show, asked once.
    mutable bool m_frameAsked = false;
    mutable std::optional<QMargins> m_frameBeforeShow;
};

}  // namespace kowabi::qt
