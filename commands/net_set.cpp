// Net Set: after a question, the window's text replaces the network clipboard file's content.
#include "app/main_dlg.h"
#include "app/main_title.h"
#include "dialogs/net_overwrite_dlg.h"

void CMainDlg::OnNetSet() {
    CNetOverwriteDlg dialog;
    if (!CheckNetworkFile()) return;
    dialog.SetPath(m_strNetworkFile);
    dialog.SetEncoding(Encoding());
    dialog.SetReferences(m_bReferences);
    if (dialog.DoModal() != IDOK) return;
    const CString kept = m_strFilePath;
    const CString title = MainTitleBase();  // it goes on naming the file Save and Over Write use
    m_strFilePath = m_strNetworkFile;
    ++m_nBorrowedPath;
    if (IsRefusedNetworkLink())
        ReportCannotOpen();
    else
        SavePlain();
    --m_nBorrowedPath;
    m_strFilePath = kept;
    SetMainTitle(title);
}
