// Windows and controls. A CWnd with a peer is a top-level window; its controls are CWnds that
// name the peer and their id.
#pragma once

#include <map>
#include <memory>

#include "convert/unheld_characters.h"
#include "platform/backend.h"
#include "platform/cmd_target.h"
#include "platform/cstring.h"
#include "platform/menu.h"

class CWnd;

namespace kowabi {
struct WindowHandle {
    WindowPeer* peer = nullptr;
    int id = 0;  // 0: the window itself
    CWnd* wnd = nullptr;
};
}  // namespace kowabi

class CWnd : public CCmdTarget, public kowabi::WindowEvents {
  public:
    CWnd();
    ~CWnd() override;
    CWnd(const CWnd&) = delete;
    CWnd& operator=(const CWnd&) = delete;

    HWND m_hWnd = nullptr;
    HWND GetSafeHwnd() const { return m_hWnd; }

    void SetWindowText(LPCTSTR text);
    void GetWindowText(CString& text) const;
    // The same text, and each character of it that the control's code page cannot hold (the
    // text has a "?" for each).
    void GetWindowText(CString& text, kowabi::UnheldCharacters& unheld) const;
    int GetWindowTextLength() const;
    CWnd* GetDlgItem(int id) const;
    int GetDlgCtrlID() const;
    BOOL IsWindowVisible() const;
    BOOL IsIconic() const;
    void GetClientRect(RECT* rect) const;
    // The window's outer rectangle on the screen, frame included.
    void GetWindowRect(RECT* rect) const;
    void MoveWindow(int x, int y, int width, int height, BOOL repaint = TRUE);
    CMenu* GetMenu() const;
    CWnd* SetFocus();
    static CWnd* GetFocus();
    HICON SetIcon(HICON icon, BOOL bigIcon);
    void DragAcceptFiles(BOOL accept = TRUE);
    int MessageBox(LPCTSTR text, LPCTSTR caption = nullptr, UINT type = MB_OK);

    LRESULT SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);

    // The peer of the top-level window this window belongs to, or null.
    kowabi::WindowPeer* Peer() const { return m_hWnd ? m_hWnd->peer : nullptr; }
    const kowabi::ControlTemplate* ControlTemplate() const { return m_pControl; }

  protected:
    virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    virtual LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    // Default processing of the message being handled.
    LRESULT Default();

    void OnSysCommand(UINT id, LPARAM lParam);
    void OnPaint();
    void OnSize(UINT type, int cx, int cy);
    void OnClose();

    // Makes this the window of `peer`, with a CWnd for each control of the template.
    void Attach(kowabi::WindowPeer* peer, const kowabi::DialogTemplate& dialog,
                const kowabi::MenuTemplate* menu);
    void Detach();

    // Raw events of the backend, turned into messages.
    void RawCommand(int id) override;
    bool RawKey(int virtualKey) override;
    void RawCloseRequest() override;
    void RawResize(unsigned sizeKind, int clientWidth, int clientHeight) override;
    void RawPaint() override;
    void RawDrop(std::vector<std::string> paths) override;
    void RawModifiedChanged(int id) override;

  private:
    LRESULT DefControlProc(UINT message, WPARAM wParam, LPARAM lParam);

    struct CurrentMessage {
        UINT message = 0;
        WPARAM wParam = 0;
        LPARAM lParam = 0;
    };
    CurrentMessage m_current;
    kowabi::WindowHandle m_handle;
    const kowabi::ControlTemplate* m_pControl = nullptr;
    std::map<int, std::unique_ptr<CWnd>> m_controls;
    std::unique_ptr<CMenu> m_menu;
    HICON m_icons[2] = {nullptr, nullptr};
};

int GetSystemMetrics(int index);
short GetKeyState(int virtualKey);
