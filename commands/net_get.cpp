// Net Get: the network clipboard file into the window, as plain text.
#include "app/borrowed_path.h"
#include "app/main_dlg.h"
#include "app/main_title.h"
#include "res/messages.h"

void CMainDlg::OnNetGet() {
    if (!CheckNetworkFile() || !SaveChangesFirst()) return;
    {
        const CBorrowedPath borrowed(*this, m_strNetworkFile);
        if (IsRefusedNetworkLink()) {
            m_strText.Empty();  // as a load that cannot open its file leaves it
            ReportCannotOpen();
        } else {
            LoadPlain();
        }
    }
    SetMainTitle(kowabi::res::kTitleNetworkClipboard);
}
