// Net Setting: the network clipboard file's path, kept in the profile.
#include "app/main_dlg.h"
#include "dialogs/net_file_dlg.h"
#include "platform/win_app.h"
#include "res/messages.h"

void CMainDlg::OnNetSetting() {
    CNetFileDlg dialog;
    dialog.m_strPath = m_strNetworkFile;
    if (dialog.DoModal() != IDOK) return;
    m_strNetworkFile = dialog.m_strPath;
    // A profile that cannot be written still leaves the path set for this run.
    AfxGetApp()->WriteProfileString(kowabi::res::kSection, kowabi::res::kKeyNetworkFile,
                                    m_strNetworkFile);
}
