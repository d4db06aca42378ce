// Painting inside a WM_PAINT handler.
#pragma once

#include "platform/wnd.h"

class CPaintDC {
  public:
    explicit CPaintDC(CWnd* wnd) : m_wnd(wnd) {}
    CPaintDC(const CPaintDC&) = delete;
    CPaintDC& operator=(const CPaintDC&) = delete;

    // The handle is this object's own address, valid only while it lives.
    HDC GetSafeHdc() { return this; }
    BOOL DrawIcon(int x, int y, HICON icon) {
        if (kowabi::WindowPeer* peer = m_wnd->Peer()) peer->DrawIcon(x, y, icon);
        return TRUE;
    }

  private:
    // Borrowed, so the window must outlive this object.
    CWnd* m_wnd;
};
