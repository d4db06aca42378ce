// The main window: one multi-line edit, and the whole state of a run.
#pragma once

#include "platform/dialog.h"
#include "res/resource_ids.h"

class CMainDlg : public CDialog {
  public:
    explicit CMainDlg(CWnd* parent = nullptr);
    ~CMainDlg() override;

    CString m_strText;           // the document: code page 932 bytes, CR LF line ends
    CString m_strFilePath;       // the current file; empty: none
    CString m_strDefaultFolder;  // the quick-save folder
    int m_bReadOnly = 0;
    int m_bClosing = 0;
    int m_bShown = 0;
    int m_bSaveHex = 0;
    CString m_strNetworkFile;  // the network clipboard file; empty: not set
    HICON m_hIcon;

    // Loads m_strFilePath as URL-encoded form data, one field per line.
    void LoadDecoded();
    // Blanks the HTML tags of the edit's text in place (convert/html_tag_blanking.h).
    void BlankHtmlTags();

    CString GetDisplayName(const char* path) const;
    void MoveCaretToTop();
    void FitEditToClient();

  protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnCancel() override;

    void OnSysCommand(UINT id, LPARAM lParam);
    void OnPaint();
    HCURSOR OnQueryDragIcon();
    void OnSize(UINT type, int cx, int cy);
    void OnReadOnly();

    // New, Copy, Source View, HTML Tag Cut, Quick Save, Help and About (commands/).
    void OnNew();
    void OnCopy();
    void OnSourceView();
    void OnHtmlTagCut();
    void OnQuickSave();
    void OnShowHelp();
    void OnAbout();

  private:
    void FirstShow();
    void PaintIcon();
    void ReportCannotOpen();

    DECLARE_MESSAGE_MAP()
};
