// The folder chooser: a dialog whose modal run is the shell's folder browser, with no
// template and no window of its own.
#pragma once

#include "platform/dialog.h"

class CFolderDlg : public CDialog {
  public:
    explicit CFolderDlg(CString title);
    ~CFolderDlg() override;

    // IDOK when a folder was chosen, IDCANCEL when the browser was cancelled.
    INT_PTR DoModal() override;
    CString GetPath() const { return m_strPath; }
    // The browser opens in this folder if it exists.
    void SetStartFolder(CString folder) { m_strStartFolder = std::move(folder); }

  protected:
    void DoDataExchange(CDataExchange* dx) override;

  private:
    CString m_strTitle;  // shown with the browser
    CString m_strPath;   // the folder chosen; "" until one is
    CString m_strStartFolder;

    DECLARE_MESSAGE_MAP()
};
