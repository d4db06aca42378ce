// Dialog 139: the question Net Set asks before it replaces the network clipboard file, with a
// button that shows what the file holds now.
#pragma once

#include "platform/dialog.h"

class CNetOverwriteDlg : public CDialog {
  public:
    explicit CNetOverwriteDlg(CWnd* parent = nullptr);
    ~CNetOverwriteDlg() override;

    void SetPath(CString path);
    // Window > Encoding as the main window has it: 0 shows the file in the code page found
    // in it, another value in that code page.
    void SetEncoding(int encoding) { m_nEncoding = encoding; }
    void SetReferences(BOOL references) { m_bReferences = references; }

  protected:
    void DoDataExchange(CDataExchange* dx) override;

    void OnButtonOK();
    void OnButtonCancel();
    void OnBrowse();

  private:
    void ReportCannotOpen();

    CString m_strPath;  // the file the view button shows
    int m_nEncoding = 0;
    BOOL m_bReferences = FALSE;

    DECLARE_MESSAGE_MAP()
};
