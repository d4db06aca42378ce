// Window > Read only: the flag, the menu's check mark and the edit always agree.
#include "app/main_dlg.h"
#include "res/messages.h"

void CMainDlg::OnReadOnly() {
    CMenu* menu = GetMenu();
    CWnd* edit = GetDlgItem(IDC_TEXT);
    if (menu == nullptr || edit == nullptr) return;
    if (m_bReadOnly == 0) {
        m_bReadOnly = 1;
        menu->ModifyMenu(ID_WINDOW_READ_ONLY, MF_BYCOMMAND | MF_STRING | MF_CHECKED,
                         ID_WINDOW_READ_ONLY, kowabi::res::kMenuReadOnly);
        edit->SendMessage(EM_SETREADONLY, TRUE);
    } else {
        m_bReadOnly = 0;
        menu->ModifyMenu(ID_WINDOW_READ_ONLY, MF_BYCOMMAND | MF_STRING | MF_UNCHECKED,
                         ID_WINDOW_READ_ONLY, kowabi::res::kMenuReadOnly);
        edit->SendMessage(EM_SETREADONLY, FALSE);
    }
}

// The start-up flips the mode and the first show flips it back (OnInitDialog, FirstShow). A
// window never shown (started minimised, closed unpainted) still holds the flipped value, and the
// mode in force is the one it was started with.
int CMainDlg::ReadOnlyInForce() const {
    if (m_bShown) return m_bReadOnly;
    return m_bReadOnly == 0 ? 1 : 0;
}
