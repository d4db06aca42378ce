// What Net Set and Net Get share: the path check, and the links they refuse to follow.
#include "app/main_dlg.h"
#include "platform/foreign_link.h"
#include "platform/win_app.h"
#include "res/messages.h"

// With no file set yet, the user is asked for one; false when there is still none (the setting
// was cancelled, or left empty): the command ends.
bool CMainDlg::CheckNetworkFile() {
    if (m_strNetworkFile.GetLength() != 0) return true;
    AfxMessageBox(kowabi::res::kMsgSetNetworkFileFirst, MB_OK);
    OnNetSetting();
    return m_strNetworkFile.GetLength() != 0;
}

// The network clipboard's folder is one that others can write: a link planted there by someone
// else could lead to one of the user's own files.
bool CMainDlg::IsRefusedNetworkLink() const {
    return kowabi::IsForeignSymlink(m_strFilePath);
}
