// The read-only text viewer: a resizable window whose whole client area is one edit.
#pragma once

#include "platform/dialog.h"

class CTextViewDlg : public CDialog {
  public:
    explicit CTextViewDlg(CWnd* parent = nullptr);
    ~CTextViewDlg() override;

    // The text to show: document bytes with CR LF line ends.
    void SetText(CString text);
    // The code page the text is shown in; 932 unless set.
    void SetCodePage(int codePage) { m_nCodePage = codePage; }
    // Character references shown as characters, as the main window shows them.
    void SetReferences(BOOL references) { m_bReferences = references; }

  protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;

    void OnPaint();
    void OnSize(UINT type, int cx, int cy);

  private:
    void MoveCaretToTop();

    int m_bShown;  // set from OnInitDialog to the first paint
    CString m_strText;
    int m_nCodePage = 932;
    BOOL m_bReferences = FALSE;

    DECLARE_MESSAGE_MAP()
};
