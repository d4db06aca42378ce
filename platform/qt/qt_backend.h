// The class library's backend for real windows, with Qt 6 Widgets.
#pragma once

#include "platform/backend.h"

namespace kowabi::qt {

// Needs the QApplication to exist for as long as it is used.
class QtBackend : public Backend {
  public:
    QtBackend();

    // The caller owns the returned peer. QtDialog keeps `events` by reference, so the events
    // object must outlive the window.
    std::unique_ptr<WindowPeer> CreateDialogWindow(const DialogTemplate& dialog,
                                                   const MenuTemplate* menu, WindowEvents& events,
                                                   WindowPeer* owner) override;
    int MessageBox(WindowPeer* owner, std::string_view text, std::string_view caption,
                   unsigned style) override;
    std::optional<std::string> FileDialog(WindowPeer* owner,
                                          const FileDialogRequest& request) override;
    bool OpenClipboard() override;
    // No text and empty text differ: the free function of this name in qt_clipboard.cpp clears the
    // clipboard for an empty optional, but for an empty string it still puts up text and bytes,
    // both of length zero.
    void SetClipboardText(const std::optional<std::string>& text, int codePage,
                          const UnheldCharacters& unheld, bool references) override;
    void CloseClipboard() override;
    std::optional<std::string> BrowseForFolder(std::string_view title,
                                               std::string_view startFolder) override;
    bool IsKeyDown(int virtualKey) const override;
    void Beep() override;
    FocusInfo Focus() const override;
    int SystemMetric(int index) const override;
};

}  // namespace kowabi::qt
