// Net Set: after a question, the window's text replaces the network clipboard file's content.
#include "app/main_dlg.h"
#include "dialogs/net_overwrite_dlg.h"

void CMainDlg::OnNetSet() {
    CNetOverwriteDlg dialog;
    CheckNetworkFile();
    dialog.SetPath(m_strNetworkFile);
    dialog.SetEncoding(Encoding());
    dialog.SetReferences(m_bReferences);
    if (dialog.DoModal() != IDOK) return;
    const CString kept = m_strFilePath;
    m_strFilePath = m_strNetworkFile;
    if (IsRefusedNetworkLink())
        ReportCannotOpen();
    else
        SavePlain();
    m_strFilePath = kept;
}
