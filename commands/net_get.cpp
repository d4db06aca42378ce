// Net Get: the network clipboard file into the window, as plain text.
#include "app/main_dlg.h"
#include "app/main_title.h"
#include "res/messages.h"

void CMainDlg::OnNetGet() {
    if (!CheckNetworkFile() || !SaveChangesFirst()) return;
    const CString kept = m_strFilePath;
    m_strFilePath = m_strNetworkFile;
    if (IsRefusedNetworkLink()) {
        m_strText.Empty();  // as a load that cannot open its file leaves it
        ReportCannotOpen();
    } else {
        LoadPlain();
    }
    m_strFilePath = kept;
    SetMainTitle(kowabi::res::kTitleNetworkClipboard);
}
