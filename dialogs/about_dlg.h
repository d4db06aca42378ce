// The about box, dialog 100: the product, its copyright and contact lines, the build stamp.
#pragma once

#include "platform/dialog.h"

class CAboutDlg : public CDialog {
  public:
    CAboutDlg();
    ~CAboutDlg() override;

    CString m_strBuildStamp;  // shown in edit 1026; "" after construction

  protected:
    void DoDataExchange(CDataExchange* dx) override;

    DECLARE_MESSAGE_MAP()
};
