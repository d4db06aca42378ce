// Dialog 138: the path of the network clipboard file, typed or browsed.
#pragma once

#include "platform/dialog.h"

class CNetFileDlg : public CDialog {
  public:
    explicit CNetFileDlg(CWnd* parent = nullptr);
    ~CNetFileDlg() override;

    CString m_strPath;  // the path in edit 1000, exactly as the user leaves it

  protected:
    void DoDataExchange(CDataExchange* dx) override;

    void OnBrowse();

    DECLARE_MESSAGE_MAP()
};
