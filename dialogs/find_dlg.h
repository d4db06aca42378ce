// The Find box: one field for the text to find.
#pragma once

#include "platform/dialog.h"

class CFindDlg : public CDialog {
  public:
    explicit CFindDlg(CWnd* parent = nullptr);
    ~CFindDlg() override;

    CString m_strText;  // UTF-8

  protected:
    void DoDataExchange(CDataExchange* dx) override;
};
