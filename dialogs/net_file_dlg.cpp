#include "dialogs/net_file_dlg.h"

#include "platform/data_exchange.h"
#include "platform/file_dialog.h"
#include "res/messages.h"
#include "res/resource_ids.h"

BEGIN_MESSAGE_MAP(CNetFileDlg, CDialog)
ON_COMMAND(IDC_NET_BROWSE, OnBrowse)
END_MESSAGE_MAP()

CNetFileDlg::CNetFileDlg(CWnd* parent) : CDialog(IDD_NET_FILE, parent) {}

CNetFileDlg::~CNetFileDlg() = default;

void CNetFileDlg::DoDataExchange(CDataExchange* dx) {
    CDialog::DoDataExchange(dx);
    DDX_Text(dx, IDC_TEXT, m_strPath);
}

// A save dialog, since the network clipboard file is often one that does not exist yet; so
// the file need not exist, only its folder.
void CNetFileDlg::OnBrowse() {
    CFileDialog dialog(FALSE, nullptr, nullptr, OFN_PATHMUSTEXIST | OFN_HIDEREADONLY,
                       kowabi::res::kFileFilter, this);
    if (dialog.DoModal() != IDOK) return;
    m_strPath = dialog.GetPathName();
    UpdateData(FALSE);
}
