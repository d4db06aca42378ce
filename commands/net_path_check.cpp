// What Net Set and Net Get share: the path check, and the links they refuse to follow.
#include "app/main_dlg.h"
#include "platform/files/foreign_link.h"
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
// else, anywhere along the path, could lead to one of the user's own files. A path holding a NUL
// byte names no file: the system would see only the part before it.
bool CMainDlg::IsRefusedNetworkLink() const {
    return m_strFilePath.str().find('\0') != std::string::npos ||
           kowabi::IsForeignSymlink(m_strFilePath);
}
