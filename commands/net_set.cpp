// Net Set: after a question, the window's text replaces the network clipboard file's content.
#include "app/borrowed_path.h"
#include "app/main_dlg.h"
#include "app/main_title.h"
#include "dialogs/net_overwrite_dlg.h"

void CMainDlg::OnNetSet() {
    CNetOverwriteDlg dialog;
    if (!CheckNetworkFile()) return;
    dialog.SetPath(m_strNetworkFile);
    dialog.SetEncoding(Encoding());
    if (dialog.DoModal() != IDOK) return;
    // The title goes on naming the file that Save and Over Write use.
    const CString title = MainTitleBase();
    {
        const CBorrowedPath borrowed(*this, m_strNetworkFile);
        if (IsRefusedNetworkLink())
            ReportCannotOpen();
        else
            SavePlain();
    }
    SetMainTitle(title);
}
