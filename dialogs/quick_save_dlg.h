// The confirmation of Quick Save, dialog 137: the file name and the folder, neither typed
// into; Browse chooses another folder and stores it in the profile at once.
#pragma once

#include "platform/dialog.h"

class CQuickSaveDlg : public CDialog {
  public:
    explicit CQuickSaveDlg(CWnd* parent = nullptr);
    ~CQuickSaveDlg() override;

    CString m_strFileName;  // edit 1028
    CString m_strFolder;    // edit 1029

  protected:
    void DoDataExchange(CDataExchange* dx) override;
    void OnBrowse();

    DECLARE_MESSAGE_MAP()
};
