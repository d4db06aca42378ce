// Dialog 139: the question Net Set asks before it replaces the network clipboard file, with a
// button that shows what the file holds now.
#pragma once

#include "platform/dialog.h"

class CNetOverwriteDlg : public CDialog {
  public:
    explicit CNetOverwriteDlg(CWnd* parent = nullptr);
    ~CNetOverwriteDlg() override;

    void SetPath(CString path);

  protected:
    void DoDataExchange(CDataExchange* dx) override;

    void OnButtonOK();
    void OnButtonCancel();
    void OnBrowse();

  private:
    void ReportCannotOpen();

    CString m_strPath;  // the file the view button shows

    DECLARE_MESSAGE_MAP()
};
