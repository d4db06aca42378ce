// The current path pointed at another file for one call, and put back however the call ends.
#pragma once

#include "app/main_dlg.h"

class CBorrowedPath {
  public:
    CBorrowedPath(CMainDlg& dlg, const CString& other) : m_dlg(dlg), m_kept(dlg.m_strFilePath) {
        m_dlg.m_strFilePath = other;
        ++m_dlg.m_nBorrowedPath;
    }
    ~CBorrowedPath() {
        m_dlg.m_strFilePath = m_kept;
        --m_dlg.m_nBorrowedPath;
    }
    CBorrowedPath(const CBorrowedPath&) = delete;
    CBorrowedPath& operator=(const CBorrowedPath&) = delete;

  private:
    CMainDlg& m_dlg;
    CString m_kept;
};
